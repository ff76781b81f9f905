#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

// A fresh game for one test: its own engine (so static values and listeners start clean), the
// log lines, and game time driven frame by frame at 1/60 s.
class TestGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestGame(std::filesystem::path root = CARRERA_SOURCE_ROOT);

    LogCapture log;
    Engine engine;

    void Frames(int count);
    // Ticks until the frame whose time reaches `seconds` has run.
    void RunUntil(double seconds);
    // The number of the frame the next Tick will play.
    std::int64_t frame() const { return engine.frame(); }

    // Builds tests/fixtures/<name> as the active scene.
    std::string LoadFixture(const std::string& name);
    static std::filesystem::path Fixture(const std::string& name);
    // Writes `text` to a file of that name in a folder of this test process (test cases run as
    // parallel processes: each writes its own copy) and returns its path.
    static std::filesystem::path WriteScratch(const std::string& name, const std::string& text);

    // The scene's objects of that name that are not on their way out.
    std::vector<GameObject*> Named(const std::string& name) const;
};
