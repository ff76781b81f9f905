#include "app/headless/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TimerQueue.h"
#include "platform/tween/TweenSystem.h"

#include <fstream>
#include <ostream>
#include <string>

#include "app/headless/GameStart.h"
#include "app/headless/StopRequest.h"
#include "app/headless/Timeline.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EventRegistry.h"
#include "platform/scene/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"

namespace {

constexpr double kResultsSeconds = 6.0;
constexpr double kLostSeconds = 3.0;
constexpr int kFailed = 2;

// The process's resident memory as the kernel counts it; -1 where there is no /proc.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = -1;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace

int HeadlessRunner::Run(const RunOptions& options) {
    auto previousSink =
        Debug::SetSink([this](std::string_view line) { Timeline::Log(out_, line); });
    // A level ends with its results (the results screen has had its say six seconds after the
    // level is complete) or with a lost race (the failure panel is up).
    EventBase::SetTraceSink([this](std::string_view event, std::string_view payload) {
        Timeline::Event(out_, event, payload);
        if (endAt_ >= 0.0) return;
        if (event == "Piscina.terminoNivel" || event == "Bailarines.terminoNivel") {
            endAt_ = Time::time + kResultsSeconds;
        } else if (event == "EnemigosPrueba.llegoAlaMeta" || event == "Enemigos.llegoAlaMeta") {
            endAt_ = Time::time + kLostSeconds;
        }
    });

    int code = 0;
    const int rounds = options.rounds.value_or(1);
    // A stop request ends the level being played where it is; nothing after it plays.
    for (int round = 1; round <= rounds && code == 0; ++round) {
        SceneCounts counts;
        for (const LevelPlay& play : options.plays) {
            if (StopRequest::Requested()) break;
            if (!PlayLevel(options, play, counts)) {
                code = kFailed;
                break;
            }
        }
        if (StopRequest::Requested()) break;
        if (code == 0 && options.rounds) PrintRound(round, counts);
    }
    Analytics::Flush();
    Prefs::Close();
    EventBase::SetTraceSink(nullptr);
    Debug::SetSink(std::move(previousSink));
    out_.flush();
    return code;
}

bool HeadlessRunner::PlayLevel(const RunOptions& options, const LevelPlay& play,
                               SceneCounts& counts) {
    endAt_ = -1.0;
    Engine engine(EngineOptions{EngineOptions::DefaultRoot(), options.seed});
    // The engine logs why a scene did not load; what it does not load itself is logged here.
    if (const std::string error = StartGame(play, engine); !error.empty()) {
        if (engine.sceneError().empty()) Debug::Log(error);
        return false;
    }
    // Whoever follows the timeline (a log, a test waiting for the level) sees it start now.
    out_.flush();
    const auto frames = static_cast<long long>(options.seconds * 60.0 + 0.5);
    for (long long frame = 0; frame < frames; ++frame) {
        if (endAt_ >= 0.0 && Time::time + 1e-9 >= endAt_) break;
        if (StopRequest::Requested()) break;
        engine.Tick(kFrame);
        if (!engine.sceneError().empty()) return false;
    }
    counts = Count(engine);
    return true;
}

HeadlessRunner::SceneCounts HeadlessRunner::Count(Engine& engine) {
    SceneCounts counts;
    counts.objects = engine.objects().size();
    for (const auto& object : engine.objects())
        counts.components += object->components().size();
    counts.tweens = engine.tweens().ActiveCount();
    counts.timers = engine.Timers().Pending();
    return counts;
}

void HeadlessRunner::PrintRound(int round, const SceneCounts& counts) {
    out_ << "round " << round << " rss_kb " << ResidentKilobytes() << " objects " << counts.objects
         << " components " << counts.components << " tweens " << counts.tweens << " timers "
         << counts.timers << '\n';
}
