#include "app/window/EventHook.h"

#include <string_view>

#include "app/headless/Timeline.h"
#include "app/sound/SoundCues.h"
#include "app/window/MuteButton.h"
#include "platform/scene/EventRegistry.h"

EventHook::EventHook(SoundCues& cues, MuteButton& mute, std::ostream* timeline) {
    EventBase::SetTraceSink(
        [&cues, &mute, timeline](std::string_view event, std::string_view payload) {
            cues.OnEvent(event);
            mute.OnEvent(event);
            if (timeline != nullptr) Timeline::Event(*timeline, event, payload);
        });
}

EventHook::~EventHook() {
    EventBase::SetTraceSink(nullptr);
}
