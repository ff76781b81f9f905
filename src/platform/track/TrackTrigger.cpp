/*
 * Enters the trigger in the track system from Awake and declares its three required level-file
 * fields; the track system decides when the call is invoked.
 */
#include "platform/track/TrackTrigger.h"
#include "platform/track/TrackSystem.h"

#include "platform/scene/SceneServices.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/track/TrackFieldCodecs.h"

void TrackTrigger::Awake() {
    gameObject().engine().tracks().Register(*this);
}

namespace {

const bool registeredTrackTrigger = RegisterComponent<TrackTrigger>("TrackTrigger", [](auto& type) {
    type.Required("follower", &TrackTrigger::follower);
    type.Required("percent", &TrackTrigger::percent);
    type.Required("call", &TrackTrigger::call);
});

}  // namespace
