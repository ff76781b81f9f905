#include "platform/track/TrackSystem.h"

void TrackSystem::AdvanceFollowers() {}
void TrackSystem::Clear() {}
