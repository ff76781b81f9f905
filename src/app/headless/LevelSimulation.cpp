/*
 * Plays trials of one level frame by frame and tells how each ended. Start builds a game, Queue
 * feeds it the touches of a plan, and Continue ticks it until something decides the trial. Wins
 * and losses arrive through the event trace, which marks the game `current_` points to, while
 * knock-downs are read from the animator after each tick. Run uses a forked copy of the kept game
 * if there is one, otherwise a fresh game.
 */
#include "app/headless/LevelSimulation.h"

#include <string_view>

#ifdef __unix__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/headless/HeadlessRunner.h"
#include "app/headless/PlayerRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EventRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"
#include "platform/track/PathFollower.h"
#include "platform/track/Track.h"
#include "platform/view/Animator.h"

namespace {

// Distance from the start in the follower's own direction. From 0.9 toward zero, at 0.4 on a track
// 200 units long, it is 0.5 * 200 = 100. Without a track it is 0.
double Along(const PathFollower* follower) {
    if (follower == nullptr || follower->track == nullptr) return 0.0;
    const double from = follower->startPercent;
    const double gone = follower->direction == TrackDirection::TowardZero
                            ? from - follower->percent()
                            : follower->percent() - from;
    return gone * follower->track->Length();
}

}  // namespace

// `follower` and `animator` point into the engine's scene and are valid only while it lives.
// `down` remembers the last frame's fall, so that one fall counts as one hit.
struct LevelSimulation::Game {
    std::unique_ptr<Engine> engine;
    const PathFollower* follower = nullptr;
    const Animator* animator = nullptr;
    bool won = false;
    bool lost = false;
    bool down = false;
};

LevelSimulation::LevelSimulation(int level, std::uint64_t seed, std::filesystem::path file)
    : level_(level), seed_(seed), file_(std::move(file)) {
    // What the game logs is not the bot's business; the events it watches come by the trace.
    previousLog_ = Debug::SetSink([](std::string_view) {});
    EventBase::SetTraceSink([this](std::string_view event, std::string_view) {
        // Between trials there may be no game to mark.
        if (current_ == nullptr) return;
        if (event == "Piscina.terminoNivel" || event == "Bailarines.terminoNivel")
            current_->won = true;
        if (event == "EnemigosPrueba.llegoAlaMeta" || event == "Enemigos.llegoAlaMeta")
            current_->lost = true;
    });
}

// The kept game goes first, while the sinks are still in place, so what it logs on the way out
// stays muted.
LevelSimulation::~LevelSimulation() {
    kept_.reset();
    EventBase::SetTraceSink(nullptr);
    Debug::SetSink(std::move(previousLog_));
    Prefs::Close();
}

bool LevelSimulation::Start(Game& game) {
    Prefs::Close();
    // Set before loading, so that events raised while the scene is built already reach this game.
    current_ = &game;
    game.engine = std::make_unique<Engine>(EngineOptions{EngineOptions::DefaultRoot(), seed_});
    std::string error = game.engine->LoadBuild();
    if (error.empty()) {
        error = file_.empty() ? game.engine->LoadSceneNow(level_)
                              : game.engine->LoadSceneFile(file_, level_);
    }
    GameObject* runner = error.empty() ? PlayerRunner(*game.engine) : nullptr;
    if (runner == nullptr) return false;
    game.follower = runner->GetComponent<PathFollower>();
    game.animator = runner->GetComponentInChildren<Animator>();
    return true;
}

void LevelSimulation::Queue(Game& game, const TouchPlan& plan, double from, double to) {
    for (const TouchEvent& event : plan.Events()) {
        // The range includes `from` but not `to`: split at 2.0, a touch at exactly 2.0 goes to the
        // second part, and none is queued twice.
        if (event.time >= from && event.time < to) game.engine->input().Queue(event);
    }
}

LevelSimulation::Result LevelSimulation::Continue(Game& game, const Watch& watch,
                                                  const Finger& finger) {
    Result result;
    const double started = Time::time;
    bool held = false;
    bool fell = false;
    // Counts frames from the start of the game, so the time a kept game has already played uses up
    // part of `seconds`.
    while (game.engine->frame() * HeadlessRunner::kFrame < watch.seconds) {
        if (finger) {
            const double next = game.engine->frame() * HeadlessRunner::kFrame;
            // Only changes are queued; a finger that stays down sends nothing new.
            if (const bool want = finger({next, Along(game.follower), fell}); want != held) {
                held = want;
                game.engine->input().Queue({next, held});
            }
        }
        game.engine->Tick(HeadlessRunner::kFrame);
        result.time = Time::time;
        result.along = Along(game.follower);
        if (game.won || game.lost) {
            result.end = game.won ? End::Won : End::Lost;
            break;
        }
        const bool falling = game.animator != nullptr && game.animator->GetBool("CaerHaciaDelante");
        // A hit is the frame where the fall begins. One that began before `hitsFrom` is not
        // counted when it lasts beyond it.
        const bool hit = falling && !game.down;
        game.down = falling;
        fell = hit;
        if (hit && Time::time >= watch.hitsFrom) {
            result.end = End::Hit;
            break;
        }
        if (result.along >= watch.passAt) {
            result.end = End::Passed;
            break;
        }
    }
    result.played = Time::time - started;
    return result;
}

void LevelSimulation::KeepAt(const TouchPlan& plan, double at) {
#ifndef __unix__
    // Nothing is kept here, so Run plays each trial from the start.
    return;
#endif
    kept_.reset();
    kept_ = std::make_unique<Game>();
    keptAt_ = at;
    if (!Start(*kept_)) {
        kept_.reset();
        return;
    }
    Queue(*kept_, plan, 0.0, at);
    // Stops one tick short of the first frame at or after `at`. For 0.055 it ticks three times, as
    // 3/60 is 0.05 and 4/60 is past it.
    while ((kept_->engine->frame() + 1) * HeadlessRunner::kFrame < at) {
        kept_->engine->Tick(HeadlessRunner::kFrame);
        // Carried into the trials, so a fall already under way is not taken for a new hit.
        kept_->down = kept_->animator != nullptr && kept_->animator->GetBool("CaerHaciaDelante");
    }
}

LevelSimulation::Result LevelSimulation::Fresh(const TouchPlan& plan, const Watch& watch,
                                               const Finger& finger) {
    Game game;
    Result result;
    if (Start(game)) {
        Queue(game, plan, 0.0, INFINITY);
        result = Continue(game, watch, finger);
    } else {
        result.end = End::Broken;
    }
    // The engine goes while `current_` still points to a live game, as events may be raised during
    // teardown.
    game.engine.reset();
    current_ = nullptr;
    return result;
}

LevelSimulation::Result LevelSimulation::Forked(const TouchPlan& plan, const Watch& watch) {
#ifdef __unix__
    int channel[2];
    if (pipe(channel) == 0) {
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            // Earlier touches were queued by KeepAt. The child changes its own copy, so the
            // parent's game stays at the kept point.
            Queue(*kept_, plan, keptAt_, INFINITY);
            const Result result = Continue(*kept_, watch);
            const bool sent = write(channel[1], &result, sizeof result) == sizeof result;
            // Leaves without running destructors or flushing buffers copied from the parent.
            _exit(sent ? 0 : 1);
        }
        // With the parent's write end closed, the read ends instead of hanging if the child dies
        // without an answer.
        close(channel[1]);
        Result result;
        bool received = false;
        if (child > 0) {
            received = read(channel[0], &result, sizeof result) == sizeof result;
            int status = 0;
            // Collects the child so that finished trials do not pile up as zombies.
            waitpid(child, &status, 0);
        }
        close(channel[0]);
        if (received) return result;
    }
#endif
    // No copy to be had: from here on every trial replays from the start.
    kept_.reset();
    return Fresh(plan, watch);
}

LevelSimulation::Result LevelSimulation::Play(const Finger& finger, double seconds) {
    kept_.reset();
    Watch watch;
    // No time is at or past infinity, so knock-downs do not end the play; the finger still learns
    // of them.
    watch.hitsFrom = INFINITY;
    watch.seconds = seconds;
    return Fresh(TouchPlan{}, watch, finger);
}

LevelSimulation::Result LevelSimulation::Run(const TouchPlan& plan, const Watch& watch) {
    return kept_ != nullptr ? Forked(plan, watch) : Fresh(plan, watch);
}
