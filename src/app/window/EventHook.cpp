/*
 * Routes events from EventBase's one trace sink to the sounds, then the renderer, then the
 * optional timeline, and clears the sink on destruction.
 */
#include "app/window/EventHook.h"

#include <string_view>

#include "app/headless/Timeline.h"
#include "app/sound/SoundCues.h"
#include "platform/scene/EventRegistry.h"
#include "render/Renderer.h"

EventHook::EventHook(SoundCues& cues, Renderer& renderer, std::ostream* timeline) {
    // The lambda holds references, so both objects must outlive the hook.
    EventBase::SetTraceSink(
        [&cues, &renderer, timeline](std::string_view event, std::string_view payload) {
            cues.OnEvent(event);
            renderer.Hear(event);
            if (timeline != nullptr) Timeline::Event(*timeline, event, payload);
        });
}

EventHook::~EventHook() {
    EventBase::SetTraceSink(nullptr);
}
