#pragma once

#include <string>

// Which checkpoint (0, 1 or 2 of a runner's checkpoint percents) an obstacle sends a main-flow
// couple back to, by the obstacle's contact layer and tag; -1 when the pair is not listed.
// The player's runner and the main-flow rivals share this table.
int CheckpointFor(int layer, const std::string& tag);
