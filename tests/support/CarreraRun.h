#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The real `carrera` program run by a test, as a player or CI would run it.

struct Outcome {
    int code = -1;  // the exit code; -1 when the program did not exit normally
    std::string out;
};

// Runs the program to its end with `args` (shell words) and `environment` before it, and
// its standard output and error together.
Outcome RunCarrera(const std::string& args, const std::string& environment = "");

// A new empty folder under the test's temporary folder.
std::filesystem::path FreshFolder(const std::string& what);

std::vector<std::string> Lines(const std::string& text);
// The lines the program writes to say what is wrong.
int Messages(const std::string& out);

// A program (the game unless named) running beside the test: its output is read as it comes,
// it can be sent a signal, and it is killed when the test leaves early.
class RunningProgram {
  public:
    explicit RunningProgram(const std::vector<std::string>& args,
                            const std::string& program = CARRERA_BINARY);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Waits until a line containing `text` has been written, at most `seconds` of real time.
    bool WaitForLine(const std::string& text, double seconds);
    void Signal(int signal);
    // The wait status once the program has ended, waiting at most `seconds` of real time.
    std::optional<int> WaitForEnd(double seconds);
    std::string out();

  private:
    void Read(int fd);

    pid_t pid_ = -1;
    int pidfd_ = -1;
    std::optional<int> status_;
    std::mutex mutex_;
    std::condition_variable grew_;
    std::string out_;
    bool closed_ = false;
    std::thread reader_;
};
