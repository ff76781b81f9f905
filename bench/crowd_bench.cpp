// One frame of the shipped level with the most crowd (level 6: two crowd spawners, clean-up
// volumes, cannons, riders) as the game plays it, and of the same level with its crowd pushed
// up: 500 walkers of the spawners' templates and 200 cannon balls in flight; the pushed-up frame
// also at 50, 100 and 200 walkers, with the balls scaled the same way, so the growth shows.
//
// Every contender starts level 6 from the build list the way both front ends do, with the
// scripted finger of its winning run, and times the same frames of 1/60 s: from three seconds
// in, when the race, the crowd and the cannons are going, to 30 s, just before the runner
// crosses the finish line. A frame's cost is their mean.
//
// The extra crowd walks in straight lanes 1 m apart beside the level's two spawners, the way
// their crowd walks, into a clean-up volume 12 m on, where the level's own stand: ten walkers 1.2 m
// apart and four balls, fired as the cannons fire them, flying through them. What the volume
// removes is put back at the start of its lane after the frame, so the crowd keeps its size and its
// density at every count: the growth read is the engine's, not that of a denser crowd.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/headless/GameStart.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/services/Debug.h"
#include "platform/view/CharacterFigure.h"
#include "rivals/DESTROYER.h"
#include "rivals/SPAWNER.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr double kFrame = 1.0 / kFramesPerSecond;
constexpr int kLevel = 6;
constexpr int kWarmUpFrames = 3 * kFramesPerSecond;
// The winning run crosses the finish line at about 32 s.
constexpr int kTimedFrames = 27 * kFramesPerSecond;

constexpr int kWalkersPerLane = 10;
constexpr int kBallsPerLane = 4;
// The level's spawners stand this far from their clean-up volumes.
constexpr float kLaneLength = 12.0f;
constexpr float kLaneGap = 1.0f;
constexpr float kWalkerGap = kLaneLength / kWalkersPerLane;
constexpr float kBallGap = kLaneLength / kBallsPerLane;
// Where the cannons' muzzles are, and the push they give a ball.
constexpr float kBallHeight = 0.9f;
constexpr float kBallPush = 5.0f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Where a spawner of the level stands and faces: its lanes start there, one beside the other
// to its left, and run along its facing.
struct Field {
    glm::vec3 start;
    glm::quat facing;
    glm::vec3 forward;
    glm::vec3 right;
};

// The spawners' templates and the cannons' ball, copied into the level and kept at their count.
class Crowd {
  public:
    // Empty text when the crowd is in the level; otherwise what is missing.
    std::string Build(Engine& engine, int walkers) {
        mujer_ = Resources::Load("Mujer");
        hombre_ = Resources::Load("Hombre");
        bala_ = Resources::Load("Bala");
        if (mujer_ == nullptr || hombre_ == nullptr || bala_ == nullptr) {
            return "assets/Mujer.json, Hombre.json or Bala.json cannot be loaded";
        }
        for (const auto& object : engine.objects()) {
            if (object->GetComponent<SPAWNER>() == nullptr) continue;
            const Transform& at = object->transform;
            fields_.push_back({at.position(), at.rotation(), at.forward(), at.right()});
        }
        if (fields_.empty()) return "the level has no SPAWNER to put the crowd beside";
        const int lanes = walkers / kWalkersPerLane;
        const int fields = static_cast<int>(fields_.size());
        for (int field = 0; field < fields; ++field)
            AddCleanUp(engine, fields_[field], (lanes - field + fields - 1) / fields);
        for (int lane = 0; lane < lanes; ++lane) {
            for (int i = 0; i < kWalkersPerLane; ++i) {
                walkers_.push_back({nullptr, lane});
                if (!Walk(walkers_.back(), kWalkerGap * static_cast<float>(i))) {
                    return "a copy of Mujer or Hombre has no walking figure";
                }
            }
            for (int i = 0; i < kBallsPerLane; ++i) {
                balls_.push_back({nullptr, lane});
                if (!Fire(balls_.back(), kBallGap * static_cast<float>(i))) {
                    return "a copy of Bala has no Rigidbody";
                }
            }
        }
        return {};
    }

    // Puts back, at the start of their lanes, what the clean-up volumes removed this frame.
    void Refill() {
        for (Slot& walker : walkers_) {
            if (!walker.copy) {
                Walk(walker, 0.0f);
                ++refills_;
            }
        }
        for (Slot& ball : balls_) {
            if (!ball.copy) {
                Fire(ball, 0.0f);
                ++refills_;
            }
        }
    }

    std::int64_t refills() const { return refills_; }

  private:
    struct Slot {
        Ref<GameObject> copy;
        int lane;
    };

    // One volume across all the lanes of a field, where the level's own stands.
    static void AddCleanUp(Engine& engine, const Field& field, int lanes) {
        GameObject* volume = engine.CreateObject("SalidaGente");
        volume->transform.localPosition =
            field.start + field.forward * kLaneLength + kUp -
            field.right * (kLaneGap * 0.5f * static_cast<float>(lanes - 1));
        volume->transform.localRotation = field.facing;
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = glm::vec3(kLaneGap * static_cast<float>(lanes + 1), 3.0f, 1.0f);
        volume->AddComponent<DESTROYER>();
    }

    // Lanes take turns between the fields.
    const Field& FieldOf(int lane) const { return fields_[lane % fields_.size()]; }

    glm::vec3 LaneStart(int lane) const {
        const Field& field = FieldOf(lane);
        const auto row = static_cast<float>(lane / static_cast<int>(fields_.size()));
        return field.start - field.right * (kLaneGap * row);
    }

    // Dressed and set walking as a spawner does it.
    bool Walk(Slot& slot, float along) {
        const Field& field = FieldOf(slot.lane);
        const bool mujer = nextMujer_;
        nextMujer_ = !nextMujer_;
        GameObject* copy = Engine::Current().Instantiate(
            mujer ? mujer_ : hombre_, LaneStart(slot.lane) + field.forward * along, field.facing);
        slot.copy = copy;
        auto* figure = copy != nullptr ? copy->GetComponentInChildren<CharacterFigure>() : nullptr;
        if (figure == nullptr) return false;
        figure->Prepare();
        figure->Randomize();
        figure->StartWalking(mujer ? SPAWNER::kCaminarMujer : SPAWNER::kCaminarHombre);
        figure->FinalizeLook();
        return true;
    }

    // Fired as a cannon fires: unturned, pushed along its lane.
    bool Fire(Slot& slot, float along) {
        const Field& field = FieldOf(slot.lane);
        GameObject* copy = Engine::Current().Instantiate(
            bala_, LaneStart(slot.lane) + field.forward * along + kUp * kBallHeight,
            glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        slot.copy = copy;
        auto* body = copy != nullptr ? copy->GetComponent<Rigidbody>() : nullptr;
        if (body == nullptr) return false;
        body->AddRelativeForce(field.forward * kBallPush, ForceMode::Impulse);
        return true;
    }

    std::vector<Field> fields_;
    TemplateRef mujer_ = nullptr;
    TemplateRef hombre_ = nullptr;
    TemplateRef bala_ = nullptr;
    std::vector<Slot> walkers_;
    std::vector<Slot> balls_;
    bool nextMujer_ = true;
    std::int64_t refills_ = 0;
};

// Level 6 started as the game starts it, with its extra crowd (none for the shipped level),
// played up to the first timed frame.
struct Race {
    std::string Start(int walkers) {
        const LevelPlay play{kLevel, std::string(CARRERA_SOURCE_ROOT) +
                                         "/tests/fixtures/win/level" + std::to_string(kLevel) +
                                         ".input"};
        if (std::string error = StartGame(play, engine); !error.empty()) return error;
        if (walkers > 0) {
            if (std::string error = crowd.Build(engine, walkers); !error.empty()) return error;
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            Frame();
        return {};
    }

    void Frame() {
        engine.Tick(kFrame);
        crowd.Refill();
    }

    Engine engine;
    Crowd crowd;
};

int Bodies(const Engine& engine) {
    int bodies = 0;
    for (const auto& object : engine.objects()) {
        if (object->GetComponent<Rigidbody>() != nullptr) ++bodies;
    }
    return bodies;
}

void PlayFrames(benchmark::State& state, int walkers) {
    // The race's log lines are not what is measured.
    const Debug::Sink sink = Debug::SetSink([](std::string_view) {});
    auto race = std::make_unique<Race>();
    const std::string error = race->Start(walkers);
    if (!error.empty()) state.SkipWithError(error.c_str());
    const std::int64_t warmUpRefills = race->crowd.refills();
    for (auto _ : state)
        race->Frame();
    // The scene at the last frame, and how many copies a frame put back.
    state.counters["objects"] = static_cast<double>(race->engine.objects().size());
    state.counters["bodies"] = Bodies(race->engine);
    state.counters["refills"] =
        benchmark::Counter(static_cast<double>(race->crowd.refills() - warmUpRefills),
                           benchmark::Counter::kAvgIterations);
    race.reset();
    Debug::SetSink(sink);
}

void BM_ShippedLevelFrame(benchmark::State& state) {
    PlayFrames(state, 0);
}
BENCHMARK(BM_ShippedLevelFrame)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

void BM_CrowdFrame(benchmark::State& state) {
    PlayFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CrowdFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
