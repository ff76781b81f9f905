#pragma once

#include <optional>
#include <string>

// Which checkpoint (0, 1 or 2 of a runner's checkpoint percents) an obstacle sends a main-flow
// couple back to, by the obstacle's contact layer and tag; none when the pair is not listed.
// The player's runner and the main-flow rivals share this table.
std::optional<int> CheckpointFor(int layer, const std::string& tag);
