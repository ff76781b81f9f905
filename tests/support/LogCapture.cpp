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
    int count = 0;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}
