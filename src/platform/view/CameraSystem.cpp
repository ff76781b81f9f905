#include "platform/view/CameraSystem.h"

void CameraSystem::EndOfFrame() {}
void CameraSystem::Clear() {}
