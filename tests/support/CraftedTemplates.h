#pragma once

#include <filesystem>
#include <string>

// A game folder written for a test: levels/ with a boot scene and one level that places T0, and
// assets/ with `count` templates T0 ... where each places the next `copies` times (the last is a
// single object). A chain (copies 1) nests deep; a fan-out multiplies the objects.
std::filesystem::path CraftedTemplateRoot(const std::string& name, int count, int copies);
