#include "platform/tween/TweenSystem.h"

void TweenSystem::Advance() {}
void TweenSystem::Clear() {}
