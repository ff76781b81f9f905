#include "platform/scene/SceneManager.h"

#include "platform/scene/Engine.h"

void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().RequestScene(buildIndex);
}
int SceneManager::ActiveIndex() {
    return Engine::Current().ActiveScene();
}
int SceneManager::Count() {
    return Engine::Current().SceneCount();
}
