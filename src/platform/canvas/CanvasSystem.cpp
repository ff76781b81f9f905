#include "platform/canvas/CanvasSystem.h"

void CanvasSystem::UpdateButtons() {}
void CanvasSystem::Clear() {}
