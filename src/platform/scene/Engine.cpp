#include "platform/scene/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/canvas/CanvasSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/EventRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TextFile.h"
#include "platform/scene/Time.h"
#include "platform/scene/TimerQueue.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/track/TrackSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/view/CameraSystem.h"

namespace {

constexpr double kFixedStep = 0.02;
constexpr double kClockTolerance = 1e-9;

// A missing level is the one case where the file name alone says what is wrong.
std::string Unreadable(const std::string& problem) {
    return problem == TextFile::kMissing ? "cannot be opened" : problem;
}

std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

}  // namespace

std::filesystem::path EngineOptions::DefaultRoot() {
    if (const char* root = std::getenv("CARRERA_ROOT"); root != nullptr && *root != '\0') {
        return root;
    }
    return CARRERA_SOURCE_ROOT;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      input_(std::make_unique<Input>()),
      timers_(std::make_unique<TimerQueue>()),
      physics_(std::make_unique<PhysicsWorld>()),
      tweens_(std::make_unique<TweenSystem>()),
      tracks_(std::make_unique<TrackSystem>()),
      cameras_(std::make_unique<CameraSystem>()),
      canvas_(std::make_unique<CanvasSystem>()),
      templates_(std::make_unique<TemplateLibrary>(*this, options_.root / "assets")),
      build_(std::make_unique<BuildList>()) {
    current_ = this;
    EventRegistry::ResetAll();
    for (auto hook : ResetHooks())
        hook();
    Random::InitState(options_.seed);
    Time::time = 0.0;
    Time::deltaTime = 0.0f;
    Time::frameCount = 0;
    // What a scene built before the first frame waits for counts from frame 0.
    timers_->SetClock(0.0, -1);
}

Engine::~Engine() {
    UnloadScene();
    timers_->Clear();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
    if (current_ == nullptr) {
        Debug::Log("no engine is running");
        std::abort();
    }
    return *current_;
}

void Engine::AddResetHook(void (*hook)()) {
    ResetHooks().push_back(hook);
}

void Engine::Tick(double dt) {
    AdvanceClock(dt);
    // 1. Input.
    input_->Latch(Time::time);
    // 2. Start.
    RunStarts();
    // 3. Fixed steps.
    RunFixedSteps();
    // 4. Update, then the buttons released this frame.
    RunUpdates();
    canvas_->UpdateButtons(*input_, objects_, layout_);
    // 5. Path followers advance; track triggers fire.
    tracks_->AdvanceFollowers();
    // 6. The timer queue: routines and delayed calls that are due.
    timers_->RunDue();
    // 7. Tweens, in the order they were started.
    tweens_->Advance();
    // 8. End of frame: destroy what was marked, a requested scene load, the live camera.
    EndFrame();
    ++frame_;
}

void Engine::AdvanceClock(double dt) {
    if (runDt_ < 0.0) {
        runDt_ = dt;
    } else if (dt != runDt_) {
        runBase_ += static_cast<double>(frame_ - runStartFrame_) * runDt_;
        runStartFrame_ = frame_;
        runDt_ = dt;
    }
    Time::time = runBase_ + static_cast<double>(frame_ - runStartFrame_) * runDt_;
    Time::deltaTime = static_cast<float>(dt);
    Time::frameCount = frame_;
    timers_->SetClock(Time::time, frame_);
}

void Engine::QueueStart(Component& component) {
    startQueue_.push_back(&component);
}

void Engine::RunStarts() {
    // What a Start enables joins this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = startQueue_[i].get();
        if (component == nullptr) continue;
        component->startQueued_ = false;
        if (component->started_ || !component->effective_) continue;
        component->started_ = true;
        component->Start();
    }
    startQueue_.clear();
}

void Engine::RunFixedSteps() {
    const float frameDelta = Time::deltaTime;
    while (fixedBase_ + static_cast<double>(fixedSteps_ + 1) * kFixedStep <=
           Time::time + kClockTolerance) {
        ++fixedSteps_;
        Time::deltaTime = static_cast<float>(kFixedStep);
        // Objects made during the pass are not listed yet, so they are not visited.
        if (fixedUpdatingStale_) {
            ListBusy(fixedUpdating_, &GameObject::quietFixedUpdates_);
            fixedUpdatingStale_ = false;
        }
        for (GameObject* listed : fixedUpdating_) {
            GameObject& object = *listed;
            if (object.quietFixedUpdates_ == object.components_.size()) continue;
            for (std::size_t c = 0; c < object.components_.size(); ++c) {
                Component& component = *object.components_[c];
                if (component.started_ && component.effective_) component.FixedUpdate();
            }
            if (object.quietFixedUpdates_ == object.components_.size()) {
                fixedUpdatingStale_ = true;
            }
        }
        physics_->FixedStep();
    }
    Time::deltaTime = frameDelta;
}

void Engine::RunUpdates() {
    // Objects made during the pass are not listed yet (nor started), so they are not visited.
    if (updatingStale_) {
        ListBusy(updating_, &GameObject::quietUpdates_);
        updatingStale_ = false;
    }
    for (GameObject* listed : updating_) {
        GameObject& object = *listed;
        if (object.quietUpdates_ == object.components_.size()) continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            if (component.started_ && component.effective_) component.Update();
        }
        if (object.quietUpdates_ == object.components_.size()) updatingStale_ = true;
    }
}

void Engine::ListBusy(std::vector<GameObject*>& list, std::size_t GameObject::*quiet) const {
    list.clear();
    for (const auto& object : objects_) {
        if ((*object).*quiet != object->components_.size()) list.push_back(object.get());
    }
}

void Engine::ListsChanged() {
    updatingStale_ = true;
    fixedUpdatingStale_ = true;
    layout_ = NextLayout();
}

std::uint64_t Engine::NextLayout() {
    static std::uint64_t last = 0;
    return ++last;
}

void Engine::ComponentAdded() {
    ListsChanged();
}

void Engine::Reparented() {
    layout_ = NextLayout();
}

void Engine::EndFrame() {
    if (anyMarked_) FreeMarked();
    if (requestedScene_ >= 0) {
        const int index = requestedScene_;
        requestedScene_ = -1;
        LoadSceneNow(index);
    }
    cameras_->EndOfFrame();
}

void Engine::Destroy(GameObject* object) {
    if (object == nullptr || object->markedForDestroy_) return;
    object->markedForDestroy_ = true;
    ++GameObject::switches_;
    for (GameObject* child : object->children_)
        Destroy(child);
    anyMarked_ = true;
}

void Engine::Disable(GameObject& object) {
    for (auto& component : object.components_) {
        if (component->effective_) {
            component->effective_ = false;
            component->OnDisable();
            component->StopListening();
        }
        component->EndRoutines();
    }
}

void Engine::RunDestroyHooks(GameObject& object) {
    for (auto& component : object.components_) {
        if (component->awoken_) component->OnDestroy();
    }
}

void Engine::FreeMarked() {
    anyMarked_ = false;
    // Everything that goes is disabled first, so no listener outlives its object; then the
    // destroy hooks.
    for (auto& object : objects_) {
        if (object->markedForDestroy_) Disable(*object);
    }
    for (auto& object : objects_) {
        if (object->markedForDestroy_) RunDestroyHooks(*object);
    }
    for (auto& object : objects_) {
        if (!object->markedForDestroy_) continue;
        GameObject* parent = object->parent_;
        if (parent != nullptr && !parent->markedForDestroy_) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), object.get()),
                           siblings.end());
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& object) { return object->markedForDestroy_; }),
                   objects_.end());
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->sceneOrder_ = static_cast<int>(i);
    ListsChanged();
}

void Engine::UnloadScene() {
    for (auto& object : objects_)
        Disable(*object);
    for (auto& object : objects_)
        RunDestroyHooks(*object);
    objects_.clear();
    ListsChanged();
    startQueue_.clear();
    anyMarked_ = false;
}

int Engine::SceneCount() const {
    return build_->Count();
}

std::string Engine::LoadBuild() {
    return build_->Load(options_.root / "levels");
}

std::string Engine::LoadSceneNow(int index) {
    if (index < 0 || index >= build_->Count()) {
        return RefuseScene(index, "no scene " + std::to_string(index) + " in the build (it has " +
                                      std::to_string(build_->Count()) + ")");
    }
    return LoadSceneFile(options_.root / build_->File(index), index);
}

std::string Engine::CheckScene(int index) {
    ClearScene(index);
    if (index < 0 || index >= build_->Count()) {
        return "no scene " + std::to_string(index) + " in the build (it has " +
               std::to_string(build_->Count()) + ")";
    }
    const std::string& file = build_->File(index);
    std::string text;
    if (std::string problem = TextFile::Read(options_.root / file, text); !problem.empty()) {
        return file + ": " + Unreadable(problem);
    }
    std::vector<std::unique_ptr<GameObject>> made;
    SceneBuilder builder(*this, *templates_);
    std::string error = builder.BuildSceneText(text, file, made);
    // What the scene's sections set up (tracks, the contact matrix) goes with it.
    ClearScene(index);
    return error;
}

std::string Engine::LoadSceneFile(const std::filesystem::path& path, int index) {
    const std::string file = index >= 0 ? build_->File(index) : path.filename().string();
    std::string text;
    if (std::string problem = TextFile::Read(path, text); !problem.empty()) {
        // A level that cannot be read still ends the old one, like any refused level.
        ClearScene(index);
        return RefuseScene(index, file + ": " + Unreadable(problem));
    }
    return LoadSceneText(text, file, index);
}

std::string Engine::LoadSceneText(const std::string& text, const std::string& file, int index) {
    ClearScene(index);
    std::vector<std::unique_ptr<GameObject>> made;
    SceneBuilder builder(*this, *templates_);
    if (std::string error = builder.BuildSceneText(text, file, made); !error.empty()) {
        return RefuseScene(index, error);
    }
    sceneError_.clear();
    Adopt(made);
    Debug::Log("scene " + std::to_string(index) + " loaded");
    return {};
}

void Engine::ClearScene(int index) {
    // The old scene goes whole: disabled, freed, and everything it had waiting with it.
    UnloadScene();
    // Each scene draws from its own sequence: what happened in earlier levels of a run does not
    // change how this one plays, and a run with the same seed and input still repeats exactly.
    Random::InitState(options_.seed * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(index + 1));
    // So do the physics steps: counted from the scene's own start, they fall on the same frames
    // whenever the scene is entered.
    fixedBase_ = Time::time;
    fixedSteps_ = 0;
    timers_->Clear();
    tweens_->Clear();
    tracks_->Clear();
    physics_->Clear();
    cameras_->Clear();
    canvas_->Clear();
    activeScene_ = index;
}

std::string Engine::RefuseScene(int index, const std::string& error) {
    sceneError_ = error;
    Debug::Log("scene " + std::to_string(index) + " not loaded: " + error);
    return error;
}

void Engine::Adopt(std::vector<std::unique_ptr<GameObject>>& made) {
    const std::size_t first = objects_.size();
    for (auto& object : made) {
        object->built_ = true;
        Append(std::move(object));
    }
    made.clear();
    // Component by component in file order: Awake, and at once OnEnable.
    const std::size_t last = objects_.size();
    for (std::size_t i = first; i < last; ++i) {
        GameObject& object = *objects_[i];
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            object.components_[c]->Refresh();
        }
    }
}

GameObject* Engine::CreateObject(const std::string& name) {
    GameObject* object = Append(std::make_unique<GameObject>(*this, name));
    object->built_ = true;
    return object;
}

GameObject* Engine::Append(std::unique_ptr<GameObject> object) {
    object->sceneOrder_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    ListsChanged();
    return objects_.back().get();
}

GameObject* Engine::Instantiate(TemplateRef source, const glm::vec3& position,
                                const glm::quat& rotation) {
    if (source == nullptr) return nullptr;
    std::vector<std::unique_ptr<GameObject>> made;
    SceneBuilder builder(*this, *templates_);
    const std::string error = builder.BuildCopy(*source, made);
    if (!error.empty()) {
        // Templates are checked when loaded, so this means the template changed on disk.
        Debug::Log("copy of '" + source->name + "' not made: " + error);
        return nullptr;
    }
    GameObject* root = made.front().get();
    root->transform.localPosition = position;
    root->transform.localRotation = rotation;
    Adopt(made);
    return root;
}

GameObject* Engine::Find(const std::string& name) const {
    for (const auto& object : objects_) {
        if (object->name == name && !object->markedForDestroy_) return object.get();
    }
    return nullptr;
}
