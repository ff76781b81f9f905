/*
 * Keeps two parallel lists, the line of each traced event and its frame, and answers queries by
 * matching line starts.
 */
#include "support/EventLog.h"

#include "platform/scene/Time.h"

EventLog::EventLog() {
    // The sink captures `this`, so the destructor must clear it.
    EventBase::SetTraceSink([this](std::string_view event, std::string_view payload) {
        std::string line(event);
        if (!payload.empty()) line += " " + std::string(payload);
        raised_.push_back(line);
        frames_.push_back(Time::frameCount);
    });
}

EventLog::~EventLog() {
    EventBase::SetTraceSink(nullptr);
}

int EventLog::Count(const std::string& event) const {
    int count = 0;
    for (const auto& line : raised_) {
        // The added space keeps "A.b" from matching "A.bc", while "A.b 100" still counts for
        // "A.b".
        if (line == event || line.rfind(event + " ", 0) == 0) ++count;
    }
    return count;
}

std::vector<std::int64_t> EventLog::Frames(const std::string& event) const {
    std::vector<std::int64_t> frames;
    for (std::size_t i = 0; i < raised_.size(); ++i) {
        if (raised_[i] == event || raised_[i].rfind(event + " ", 0) == 0)
            frames.push_back(frames_[i]);
    }
    return frames;
}
