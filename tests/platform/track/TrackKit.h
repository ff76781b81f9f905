#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/track/PathFollower.h"
#include "platform/track/Track.h"
#include "platform/track/TrackSystem.h"
#include "platform/track/TrackTrigger.h"
#include "support/TestGame.h"

// What the track triggers of a test call: each call leaves a note, in order; some also act on
// the follower, as the game's own operations do (the arrival at the pool hides the runner).
class TrackProbe : public Component {
  public:
    Ref<GameObject> target;
    Ref<PathFollower> follower;
    std::vector<std::string> notes;

    void Note(std::string text) { notes.push_back(text); }
    void Hide() {
        notes.push_back("hide");
        target->SetActive(false);
    }
    void DisableFollower() {
        notes.push_back("disable");
        follower->SetEnabled(false);
    }
    void RestartFollower() {
        notes.push_back("restart");
        follower->Restart(0.5);
    }
};

inline const bool trackProbeRegistered =
    RegisterComponent<TrackProbe>("TrackProbe", [](auto& type) {
        type.Optional("target", &TrackProbe::target);
        type.Optional("follower", &TrackProbe::follower);
        type.Operation("Note", &TrackProbe::Note);
        type.Operation("Hide", &TrackProbe::Hide);
        type.Operation("DisableFollower", &TrackProbe::DisableFollower);
        type.Operation("RestartFollower", &TrackProbe::RestartFollower);
    });

// Unevenly spaced points with a climb: a percent that followed the spline's own parameter
// instead of its length would be far off here.
inline std::vector<glm::vec3> CurvedPoints() {
    return {{0, 0, 0}, {1, 0, -1}, {10, 2, -4}, {12, 3, -20}, {4, 3, -26}, {-20, 0, -27}};
}

// The length of the curve between two percents, by chords much finer than any table.
inline double CurveDistance(const Track& track, double from, double to, int steps = 4000) {
    double distance = 0.0;
    glm::dvec3 previous(track.PointAt(from));
    for (int i = 1; i <= steps; ++i) {
        const glm::dvec3 next(track.PointAt(from + (to - from) * i / steps));
        distance += glm::length(next - previous);
        previous = next;
    }
    return distance;
}

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A game with tracks and followers built in code.
class TrackScene : public ::testing::Test {
  protected:
    const Track* AddTrack(const std::string& id, std::vector<glm::vec3> points) {
        return game.engine.tracks().Add(id, std::move(points));
    }
    // A straight track 60 units long: at speed 6 a follower moves 1/600 of it per frame.
    const Track* Straight() { return AddTrack("straight", {{0, 0, 0}, {60, 0, 0}}); }

    PathFollower* AddFollower(const Track* track, double start, TrackDirection direction,
                              float speed = 6.0f, const std::string& name = "runner") {
        auto* follower = game.engine.CreateObject(name)->AddComponent<PathFollower>();
        follower->track = track;
        follower->startPercent = start;
        follower->direction = direction;
        follower->speed = speed;
        follower->follow = true;
        return follower;
    }
    TrackProbe* Probe() {
        if (probe_ == nullptr)
            probe_ = game.engine.CreateObject("probe")->AddComponent<TrackProbe>();
        return probe_;
    }
    // A trigger whose call runs an operation of the probe, with a note as its argument when the
    // operation takes one.
    TrackTrigger* AddTrigger(PathFollower* follower, double percent, const std::string& operation,
                             WiredArg arg = {}) {
        auto* trigger = game.engine.CreateObject("trigger")->AddComponent<TrackTrigger>();
        trigger->follower = follower;
        trigger->percent = percent;
        trigger->call =
            WiredCall(Probe(), ComponentRegistry::Find("TrackProbe")->FindOperation(operation),
                      std::move(arg));
        return trigger;
    }
    TrackTrigger* AddNote(PathFollower* follower, double percent, const std::string& note) {
        return AddTrigger(follower, percent, "Note", note);
    }
    const std::vector<std::string>& notes() { return Probe()->notes; }

    TestGame game;

  private:
    TrackProbe* probe_ = nullptr;
};
