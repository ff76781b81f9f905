/*
 * Drives an engine by fixed ticks and gives tests their fixture paths, scratch files and object
 * lookups. Time moves only when Frames or RunUntil ticks, so what a test does between calls falls
 * between two frames.
 */
#include "support/TestGame.h"
#include "platform/scene/GameObject.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/scene/Time.h"
#include "support/ScratchFolders.h"

// `log` is declared before `engine`, so it already collects while the engine is built and still
// does while it is destroyed.
TestGame::TestGame(std::filesystem::path root) : engine(EngineOptions{std::move(root), 1}) {}

void TestGame::Frames(int count) {
    for (int i = 0; i < count; ++i)
        engine.Tick(kFrame);
}

void TestGame::RunUntil(double seconds) {
    // The small margin absorbs rounding: RunUntil(1.0) still plays frame 60 and leaves frame() at
    // 61. A time already passed plays nothing.
    while (static_cast<double>(engine.frame()) * kFrame <= seconds + 1e-9)
        engine.Tick(kFrame);
}

std::string TestGame::LoadFixture(const std::string& name) {
    return engine.LoadSceneFile(Fixture(name));
}

std::filesystem::path TestGame::Fixture(const std::string& name) {
    return std::filesystem::path(CARRERA_TEST_FIXTURES) / name;
}

std::filesystem::path TestGame::WriteScratch(const std::string& name, const std::string& text) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("carrera-scratch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    RemoveAtExit(folder);
    const std::filesystem::path file = folder / name;
    std::ofstream(file) << text;
    return file;
}

std::vector<GameObject*> TestGame::Named(const std::string& name) const {
    std::vector<GameObject*> found;
    for (const auto& object : engine.objects()) {
        if (object->name == name && !object->IsMarkedForDestroy()) found.push_back(object.get());
    }
    return found;
}
