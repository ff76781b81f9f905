/*
 * Writes each timeline line as the game time to three decimals, a space and the text; an event's
 * payload is left out when empty.
 */
#include "app/headless/Timeline.h"

#include <cstdio>
#include <ostream>

#include "platform/scene/Time.h"

namespace {

void Stamp(std::ostream& out) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", Time::time);
    out << text;
}

}  // namespace

void Timeline::Log(std::ostream& out, std::string_view line) {
    Stamp(out);
    out << ' ' << line << '\n';
}

void Timeline::Event(std::ostream& out, std::string_view event, std::string_view payload) {
    Stamp(out);
    out << " event " << event;
    if (!payload.empty()) out << ' ' << payload;
    out << '\n';
}
