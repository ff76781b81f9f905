#include "platform/scene/EventRegistry.h"

#include <algorithm>
#include <vector>

namespace {

// Events are static members constructed during static initialisation, so the list must exist
// before the first of them: a function-local static does.
std::vector<EventBase*>& AllEvents() {
    static std::vector<EventBase*> events;
    return events;
}

EventBase::TraceSink& CurrentTraceSink() {
    static EventBase::TraceSink sink;
    return sink;
}

}  // namespace

EventBase::EventBase(std::string name) : name_(std::move(name)) {
    AllEvents().push_back(this);
}

EventBase::~EventBase() {
    auto& events = AllEvents();
    events.erase(std::remove(events.begin(), events.end(), this), events.end());
}

void EventBase::SetTraceSink(TraceSink sink) {
    traceOn_ = static_cast<bool>(sink);
    CurrentTraceSink() = std::move(sink);
}

void EventBase::EmitTrace(std::string_view payload) const {
    CurrentTraceSink()(name_, payload);
}

void EventRegistry::ResetAll() {
    for (EventBase* event : AllEvents())
        event->Reset();
}

const EventBase* EventRegistry::FindSubscription(const Component* component) {
    for (const EventBase* event : AllEvents()) {
        if (event->IsSubscribed(component)) return event;
    }
    return nullptr;
}
