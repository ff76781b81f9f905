#pragma once

#include <string>

// A player who started the game from a launcher sees no terminal: why the game refused to start
// is also shown in a box on screen, and the call returns once the box is closed. Does nothing
// where no box can be shown.
void ShowRefusal(const std::string& message);
