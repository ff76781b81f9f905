#pragma once

#include <filesystem>
#include <string>

// Keeps a second copy of the game out of a data folder while this one uses it. The lock is an
// advisory lock on the folder itself: the system drops it when the process ends, however it
// ends, so a killed copy never blocks the next one, and a refused copy creates nothing there.
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Empty text once the folder is ours; otherwise why it is not.
    std::string Take(const std::filesystem::path& folder);
    void Release();

  private:
    int fd_ = -1;
};
