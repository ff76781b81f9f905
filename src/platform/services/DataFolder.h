#pragma once

#include <filesystem>

// Where the game keeps what must outlive a run (settings, the analytics record). The program's
// --data-dir flag sets it; otherwise it follows the XDG base directory rules.
class DataFolder {
  public:
    // An empty path goes back to the default.
    static void Set(std::filesystem::path folder);
    static std::filesystem::path Get();

  private:
    static std::filesystem::path Default();
    static std::filesystem::path& Chosen();
};
