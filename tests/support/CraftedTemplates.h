#pragma once

#include <filesystem>

// A game folder written for a test: levels/ with a boot scene and one level that places T0, and
// assets/ with `count` templates T0 ... where each places the next `copies` times (the last is a
// single object). A chain (copies 1) nests deep; a fan-out multiplies the objects. It is written
// into `root`, which the caller removes when done.
std::filesystem::path WriteCraftedGame(const std::filesystem::path& root, int count, int copies);
