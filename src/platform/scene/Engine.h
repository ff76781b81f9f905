#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/fwd.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/SceneServices.h"
#include "platform/scene/Template.h"

class BuildList;
class CameraSystem;
class CanvasSystem;
class Component;
class GameObject;
class Input;
class PhysicsWorld;
class TemplateLibrary;
class TimerQueue;
class TrackSystem;
class TweenSystem;

struct EngineOptions {
    // Where levels/ and assets/ are.
    std::filesystem::path root = DefaultRoot();
    std::uint64_t seed = 1;

    static std::filesystem::path DefaultRoot();
};

// The one game of the process: the active scene's objects, the frame loop and the services
// behind the static facades (Time, Input, SceneManager, Resources ...). Tick is the one place
// where the order of a frame is written down.
class Engine final : public SceneServices {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent() { return current_ != nullptr; }
    // Process-wide values (the game's static integers) register a reset that every new engine
    // runs, so each game and each test starts from the same state.
    static void AddResetHook(void (*hook)());

    void Tick(double dt);

    // Scenes.
    std::string LoadBuild();
    // Builds a scene of the build at once (the boot scene before the first frame; tests).
    std::string LoadSceneNow(int index);
    // Builds scene `index` of the build and throws it away, as a check before anything plays:
    // no component runs and nothing is logged. Ends the active scene. Empty text when the scene
    // would load; otherwise the same message loading it would give.
    std::string CheckScene(int index);
    // Builds a scene file at once as the active scene (tests, tools).
    std::string LoadSceneFile(const std::filesystem::path& file, int index = -1);
    // Builds scene text at once as the active scene; `file` names it in errors (tools, fuzzing).
    std::string LoadSceneText(const std::string& text, const std::string& file, int index = -1);
    // Takes effect at the end of the frame; the last request of a frame wins.
    void RequestScene(int index) { requestedScene_ = index; }
    int ActiveScene() const { return activeScene_; }
    int SceneCount() const;
    // The last scene that failed to build, with the reason (empty when all went well).
    const std::string& sceneError() const { return sceneError_; }

    // Objects.
    GameObject* CreateObject(const std::string& name = "GameObject");
    GameObject* Instantiate(TemplateRef source, const glm::vec3& position,
                            const glm::quat& rotation) override;
    void Destroy(GameObject* object) override;
    GameObject* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    Input& input() { return *input_; }
    TimerQueue& Timers() override { return *timers_; }
    PhysicsWorld& physics() override { return *physics_; }
    TweenSystem& tweens() { return *tweens_; }
    const TweenSystem& tweens() const { return *tweens_; }
    TrackSystem& tracks() override { return *tracks_; }
    CameraSystem& cameras() override { return *cameras_; }
    const CameraSystem& cameras() const { return *cameras_; }
    CanvasSystem& canvas() { return *canvas_; }
    TemplateLibrary& templates() { return *templates_; }
    const std::filesystem::path& root() const { return options_.root; }
    std::int64_t frame() const { return frame_; }
    // Changes whenever objects come or go, gain a component or move under another parent, and
    // never takes a value another engine of the process had: what reads the scene's make-up
    // keeps it while this stays the same.
    std::uint64_t layout() const { return layout_; }

    void QueueStart(Component& component) override;
    void ComponentAdded() override;
    void Reparented() override;

  private:
    void AdvanceClock(double dt);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void EndFrame();
    void FreeMarked();
    void UnloadScene();
    // Ends the old scene and resets what a scene owns before scene `index` is built.
    void ClearScene(int index);
    std::string RefuseScene(int index, const std::string& error);
    // Hands freshly assembled objects to the scene and runs their Awake and OnEnable.
    void Adopt(std::vector<std::unique_ptr<GameObject>>& made);
    GameObject* Append(std::unique_ptr<GameObject> object);
    // Lists, in scene order, the objects not known to do nothing in Update (FixedUpdate).
    void ListBusy(std::vector<GameObject*>& list, std::size_t GameObject::*quiet) const;
    void ListsChanged();
    static std::uint64_t NextLayout();
    static void Disable(GameObject& object);
    static void RunDestroyHooks(GameObject& object);

    static inline Engine* current_ = nullptr;

    EngineOptions options_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The objects the Update and FixedUpdate passes visit, so that a scene full of decor costs
    // them nothing; listed again before a pass once objects came or went, gained a component
    // or turned out quiet.
    std::vector<GameObject*> updating_;
    std::vector<GameObject*> fixedUpdating_;
    bool updatingStale_ = true;
    bool fixedUpdatingStale_ = true;
    std::uint64_t layout_ = NextLayout();
    std::vector<Ref<Component>> startQueue_;
    bool anyMarked_ = false;
    // Services are declared before the objects' owner is torn down in ~Engine, which unloads
    // the scene first so that components can still reach them while they are disabled.
    std::unique_ptr<Input> input_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<TrackSystem> tracks_;
    std::unique_ptr<CameraSystem> cameras_;
    std::unique_ptr<CanvasSystem> canvas_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<BuildList> build_;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    std::string sceneError_;

    std::int64_t frame_ = 0;
    // Game time is base + frames x dt over each run of frames with the same dt.
    double runBase_ = 0.0;
    std::int64_t runStartFrame_ = 0;
    double runDt_ = -1.0;
    double fixedBase_ = 0.0;
    std::int64_t fixedSteps_ = 0;
};
