#include "app/headless/HeadlessRunner.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "app/headless/GameStart.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EventRegistry.h"
#include "platform/scene/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kResultsSeconds = 6.0;
constexpr double kLostSeconds = 3.0;

std::string Stamp() {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", Time::time);
    return text;
}

}  // namespace

int HeadlessRunner::Run(const RunOptions& options) {
    auto previousSink =
        Debug::SetSink([this](std::string_view line) { out_ << Stamp() << ' ' << line << '\n'; });
    // A level ends with its results (the results screen has had its say six seconds after the
    // level is complete) or with a lost race (the failure panel is up).
    double endAt = -1.0;
    EventBase::SetTraceSink([this, &endAt](std::string_view event, std::string_view payload) {
        out_ << Stamp() << " event " << event;
        if (!payload.empty()) out_ << ' ' << payload;
        out_ << '\n';
        if (endAt >= 0.0) return;
        if (event == "Piscina.terminoNivel" || event == "Bailarines.terminoNivel") {
            endAt = Time::time + kResultsSeconds;
        } else if (event == "EnemigosPrueba.llegoAlaMeta" || event == "Enemigos.llegoAlaMeta") {
            endAt = Time::time + kLostSeconds;
        }
    });

    OpenDataFolder(options);

    int code = 0;
    {
        Engine engine(EngineOptions{EngineOptions::DefaultRoot(), options.seed});
        const std::string error = StartGame(options, engine);
        if (!error.empty()) {
            Debug::Log(error);
            code = 1;
        } else {
            const auto frames = static_cast<long long>(options.seconds * 60.0 + 0.5);
            for (long long frame = 0; frame < frames; ++frame) {
                if (endAt >= 0.0 && Time::time + 1e-9 >= endAt) break;
                engine.Tick(kFrame);
                if (!engine.sceneError().empty()) {
                    code = 1;
                    break;
                }
            }
        }
    }
    Analytics::Flush();
    Prefs::Close();
    EventBase::SetTraceSink(nullptr);
    Debug::SetSink(std::move(previousSink));
    out_.flush();
    return code;
}
