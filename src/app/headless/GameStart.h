#pragma once

#include <string>

#include "app/headless/RunOptions.h"

class Engine;

// What both front ends do before their first frame: open the data folder and settings the flags
// name, then give the engine its build, its first scene and the scripted finger.
void OpenDataFolder(const RunOptions& options);
// Empty text on success; otherwise what could not be loaded.
std::string StartGame(const RunOptions& options, Engine& engine);
