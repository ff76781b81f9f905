/*
 * Configures and starts analytics, then leaves the boot scene through a timed routine.
 */
#include "flow/Splash.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Analytics.h"

void Splash::Start() {
    const AnalyticsConfig config = AnalyticsConfig::Builder()
                                       .WithCrashReporting(true)
                                       .WithLogging(true)
                                       .WithLogLevel(AnalyticsLogLevel::Verbose)
                                       .WithInAppMessaging(true)
                                       .Build();
    // Whatever the service answers, the boot goes on.
    Analytics::Start(config, ANALYTICS_API_KEY);
    StartRoutine(StartGame());
}

Routine Splash::StartGame() {
    // The wait begins once the analytics call has returned and does not depend on its outcome. The
    // next scene is loaded by index, so the first level must stay at 1 in the build order.
    co_await Wait(1.5);
    SceneManager::LoadScene(1);
}

namespace {

const bool registeredSplash = RegisterComponent<Splash>("Splash", [](auto&) {});

}  // namespace
