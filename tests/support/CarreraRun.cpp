/*
 * Runs programs for tests and collects what they print, with standard output and errors merged.
 * RunCarrera runs the game to its end through a shell, while RunningProgram starts a program in
 * the background that can be watched, signalled and waited for. There a reader thread fills the
 * shared output under a mutex and wakes waiters as it grows. The end of the program is followed
 * separately through a process descriptor, and its status is collected once and kept.
 */
#include "support/CarreraRun.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "support/ScratchFolders.h"

namespace fs = std::filesystem;

// The text goes to a shell, so callers quote args themselves and give environment as NAME=value
// words. If the pipe cannot be opened, the default Outcome comes back.
Outcome RunCarrera(const std::string& args, const std::string& environment) {
    const std::string command =
        environment + " " + std::string(CARRERA_BINARY) + " " + args + " 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads to the end before pclose, so the program cannot stall on a full pipe.
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

fs::path FreshFolder(const std::string& what) {
    static int counter = 0;
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        ("carrera-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from an earlier run.
    fs::remove_all(folder);
    fs::create_directories(folder);
    RemoveAtExit(folder);
    return folder;
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int Messages(const std::string& out) {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    for (const std::string& line : Lines(out))
        count += line.rfind("carrera: ", 0) == 0 ? 1 : 0;
    return count;
}

RunningProgram::RunningProgram(const std::vector<std::string>& args, const std::string& program) {
    int channel[2];
    if (pipe(channel) != 0) return;
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers refer to the strings in words, which must not change or grow from here until
    // execvp.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(channel[1], STDOUT_FILENO);
        dup2(channel[1], STDERR_FILENO);
        close(channel[0]);
        close(channel[1]);
        execvp(argv[0], argv.data());
        // Reached only if execvp fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent holds the write end, the reader never sees the end of the output and
    // joining it would hang.
    close(channel[1]);
    // A descriptor that becomes readable when the program ends: waiting on it needs no polling.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    reader_ = std::thread([this, fd = channel[0]] { Read(fd); });
}

// The program is killed first if its end was not yet collected, because the reader finishes only
// when the pipe closes.
RunningProgram::~RunningProgram() {
    if (!status_) {
        Signal(SIGKILL);
        WaitForEnd(60.0);
    }
    if (reader_.joinable()) reader_.join();
    if (pidfd_ >= 0) close(pidfd_);
}

void RunningProgram::Read(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        // The lock is taken after the read, so waiters are not held up while the program is
        // silent.
        std::lock_guard<std::mutex> lock(mutex_);
        out_.append(buffer, static_cast<std::size_t>(got));
        grew_.notify_all();
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    grew_.notify_all();
}

// Matches text anywhere in the output so far, even in an unfinished line. Closed output ends the
// wait early, and the second search tells a match from that or a timeout.
bool RunningProgram::WaitForLine(const std::string& text, double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return grew_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return out_.find(text) != std::string::npos || closed_;
    }) && out_.find(text) != std::string::npos;
}

void RunningProgram::Signal(int signal) {
    // Once the status is collected the system may give the id to another process, so nothing is
    // sent.
    if (pid_ > 0 && !status_) kill(pid_, signal);
}

// Returns the raw wait status, not the exit code. On a timeout it returns nothing and leaves the
// program running, so it can be called again.
std::optional<int> RunningProgram::WaitForEnd(double seconds) {
    if (status_ || pid_ <= 0) return status_;
    pollfd ended{pidfd_, POLLIN, 0};
    if (poll(&ended, 1, static_cast<int>(seconds * 1000.0)) <= 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) status_ = status;
    return status_;
}

// Returns a copy, since the reader may append as soon as the lock is released.
std::string RunningProgram::out() {
    std::lock_guard<std::mutex> lock(mutex_);
    return out_;
}
