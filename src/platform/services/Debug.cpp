/*
 * Sends each log line to the installed sink, or to stderr when there is none; numbers and booleans
 * become text first.
 */
#include "platform/services/Debug.h"

#include <cstdio>
#include <sstream>

namespace {

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

}  // namespace

void Debug::Log(std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(line);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Debug::Log(int value) {
    Log(std::to_string(value));
}

void Debug::Log(double value) {
    std::ostringstream out;
    out << value;
    Log(out.str());
}

// Booleans print the way the game's designers wrote them in the log texts.
void Debug::Log(bool value) {
    Log(std::string_view(value ? "True" : "False"));
}

// Hands back the former sink so the caller can restore it later.
Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
