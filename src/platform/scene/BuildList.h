#pragma once

#include <filesystem>
#include <string>
#include <vector>

// levels/build.json: the scene files by build index (0 = boot).
class BuildList {
  public:
    // Empty text on success.
    std::string Load(const std::filesystem::path& levelsFolder);

    int Count() const { return static_cast<int>(files_.size()); }
    // Relative to the project root, as error messages name it.
    const std::string& File(int index) const { return files_[static_cast<std::size_t>(index)]; }

  private:
    std::vector<std::string> files_;
};
