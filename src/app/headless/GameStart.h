#pragma once

#include <string>

#include "app/headless/RunOptions.h"

class Engine;

// What both front ends do before their first frame.

// Whether CheckStart builds every scene of the build. The page's scenes were checked when it
// was built (scripts/web/build), so it skips the wait; one that fails to load all the same
// shows its message when the game reaches it.
enum class SceneCheck { Every, None };
// Checks, before anything is opened or written, what the run will need: the data folder, the
// input scripts, where a screenshot goes, the levels folder and its build list with every scene
// it names (each one built and thrown away) and the levels asked for. Empty text when all is
// there; otherwise where and what is wrong.
std::string CheckStart(const RunOptions& options, SceneCheck scenes = SceneCheck::Every);
// When the settings open: at once, or, in a folder with no store yet (a first visit of the
// page, whose first frame should not wait), when a value is first written or the front end calls
// Prefs::OpenPending.
enum class StoreOpening { AtOnce, WhenNeeded };
// Takes the data folder the flags name for this copy of the game and opens its settings. Empty
// text on success; otherwise the message naming the folder and why it cannot be used (another
// copy uses it, it cannot be written ...).
std::string OpenDataFolder(const RunOptions& options, StoreOpening opening = StoreOpening::AtOnce);
// Gives the engine its build, the level's scene and its scripted finger. Empty text on
// success; otherwise what could not be loaded.
std::string StartGame(const LevelPlay& play, Engine& engine);
// The window plays the first level of the list.
std::string StartGame(const RunOptions& options, Engine& engine);
