/*
 * Swaps its own sink into Debug, copies each line it is given and puts the former sink back at the
 * end, so nested captures must end in reverse order.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture() {
    previous_ = Debug::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Debug::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(Containing(text).size());
}

// An empty `text` matches every line.
std::vector<std::string> LogCapture::Containing(std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}
