#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Every scene of levels/build.json but the boot scene, for tests that play each shipped level.
// A build list that cannot be read yields a -1, so that such tests fail on it instead of
// silently running nothing.
std::vector<int> ShippedLevels();

// The shipped levels that place the named template (for example the finale they end in:
// "Piscina" or "Barro").
std::vector<int> ShippedLevelsPlacing(const std::string& templateName);

// The scripted finger that wins a level: tests/fixtures/win/level<N>.input.
std::filesystem::path WinningInput(int level);
