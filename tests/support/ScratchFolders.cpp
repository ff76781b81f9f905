/*
 * Makes randomly named folders and, through one process-wide list, removes the registered ones at
 * exit. NewScratchFolder does not register what it makes; that takes a call to RemoveAtExit.
 */
#include "support/ScratchFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

class ScratchFolders {
  public:
    ~ScratchFolders() {
        for (const fs::path& folder : folders_) {
            std::error_code error;
            // Some tests take the write right away from a folder inside; give it back first.
            for (auto entry = fs::recursive_directory_iterator(folder, error);
                 !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
                // A symlink is passed over because permissions() would follow it and change its
                // target. The rights come back before the iterator steps into the folder.
                if (entry->is_directory(error) && !entry->is_symlink(error))
                    fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add,
                                    error);
            }
            fs::remove_all(folder, error);
        }
    }
    void Add(const fs::path& folder) { folders_.insert(folder); }

  private:
    std::set<fs::path> folders_;
};

ScratchFolders& Folders() {
    // Destroyed at a normal exit, which does the cleanup; _exit skips it.
    static ScratchFolders folders;
    return folders;
}

}  // namespace

void RemoveAtExit(const fs::path& folder) {
    Folders().Add(folder);
}

fs::path NewScratchFolder(std::string_view prefix) {
    std::string pattern =
        (fs::path(::testing::TempDir()) / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the X's in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    return pattern;
}
