#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

// Reads a whole file the game was pointed at: a scene, a template, the build list, an input
// script. Only regular files are read, so a directory, a device or a pipe is refused with a
// reason instead of reading as an empty or endless file.
class TextFile {
  public:
    // The reason given for a file that is not there.
    static constexpr const char* kMissing = "no such file";

    // Empty text with the bytes in `out`; otherwise what is wrong, such as "is a directory".
    static std::string Read(const std::filesystem::path& path, std::string& out,
                            std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());
};
