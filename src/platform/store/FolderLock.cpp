#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::~FolderLock() {
    Release();
}

std::string FolderLock::Take(const std::filesystem::path& folder) {
    Release();
    // Close-on-exec: a program the game starts must not keep the folder after the game ends.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be opened (") + std::strerror(errno) + ")";
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return "is in use by another copy of the game";
        return std::string("cannot be locked (") + std::strerror(error) + ")";
    }
    fd_ = fd;
    return {};
}

void FolderLock::Release() {
    // Closing the one descriptor drops the lock.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}
