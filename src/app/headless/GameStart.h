#pragma once

#include <string>

#include "app/headless/RunOptions.h"

class Engine;

// What both front ends do before their first frame.

// Checks, before anything is opened or written, what the run will need: the data folder, the
// levels folder and its build list with every scene it names, the levels asked for and their
// input scripts. Empty text when all is there; otherwise where and what is wrong.
std::string CheckStart(const RunOptions& options);
// Opens the data folder and the settings the flags name.
void OpenDataFolder(const RunOptions& options);
// Gives the engine its build, the level's scene and its scripted finger. Empty text on
// success; otherwise what could not be loaded.
std::string StartGame(const LevelPlay& play, Engine& engine);
// The window plays the first level of the list.
std::string StartGame(const RunOptions& options, Engine& engine);
