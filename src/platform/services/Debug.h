#pragma once

#include <functional>
#include <string>
#include <string_view>

// Plain log lines of the game. The sink is swapped by the headless runner (to stamp game time)
// and by tests (to read the lines back); by default lines go to stderr.
class Debug {
  public:
    using Sink = std::function<void(std::string_view)>;

    static void Log(std::string_view line);
    static void Log(const char* line) { Log(std::string_view(line)); }
    static void Log(const std::string& line) { Log(std::string_view(line)); }
    static void Log(int value);
    static void Log(double value);
    static void Log(bool value);

    // Installs a sink and returns the previous one so callers can restore it.
    static Sink SetSink(Sink sink);
};
