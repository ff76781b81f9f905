#include "platform/scene/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string SystemReason(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

std::string TooLarge(std::uintmax_t maxBytes) {
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    if (maxBytes % kMegabyte == 0) {
        return "is larger than " + std::to_string(maxBytes / kMegabyte) + " MB";
    }
    return "is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::string TextFile::Read(const std::filesystem::path& path, std::string& out,
                           std::uintmax_t maxBytes) {
    // Opened without waiting, so a pipe with no writer cannot hold the game up before it is
    // seen not to be a file.
    Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return kMissing;
        return SystemReason("cannot be opened", errno);
    }
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return SystemReason("cannot be read", errno);
    if (S_ISDIR(info.st_mode)) return "is a directory";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return SystemReason("cannot be read", errno);
        }
        if (got == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return TooLarge(maxBytes);
        text.append(buffer, static_cast<std::size_t>(got));
    }
    out = std::move(text);
    return {};
}
