#include "platform/scene/SceneManager.h"

#include "platform/scene/Engine.h"

namespace {

// The facade's one way to the running game.
Engine& Running() {
    return Engine::Current();
}

}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    Running().RequestScene(buildIndex);
}
int SceneManager::ActiveIndex() {
    return Running().ActiveScene();
}
int SceneManager::Count() {
    return Running().SceneCount();
}
