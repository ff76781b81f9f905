/*
 * Reads a built scene and reports settings that pass one by one but do not fit together, such as a
 * restart point beyond its obstacle. Run builds the scenes in turn and hands each loaded one to
 * Check, which makes an inspection object for that single call. The inspection first lists the
 * scene's objects, then its checks walk that list and add lines to one shared problem list, which
 * is moved out at the end. Positions on tracks are fractions from 0 to 1, and what counts as
 * "later" depends on the follower's direction, so order tests go through After.
 */
#include "app/headless/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "app/headless/PlayerRunner.h"
#include "cameras/CambioDeCamaraTobogan.h"
#include "core/Capas.h"
#include "finales/Bailarines.h"
#include "finales/Piscina.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/Engine.h"
#include "platform/services/Debug.h"
#include "platform/track/PathFollower.h"
#include "platform/track/Track.h"
#include "platform/track/TrackTrigger.h"
#include "player/Jugador.h"
#include "player/JugadorBETA.h"
#include "player/JugadorPrueba.h"
#include "rivals/Enemigos.h"
#include "rivals/EnemigosPrueba.h"

namespace {

// How far (across the ground) a runner's last stretch may end from the middle of its finale.
constexpr float kFinaleReach = 4.0f;
// Solid obstacles may touch at rest; deeper than this they overlap.
constexpr float kOverlap = 1e-3f;
// An obstacle further to the side of a track than half its width and this is not on it.
constexpr float kBeside = 1.0f;
// Steps a track is cut into when it is searched. Both ends are included, so 2001 points are tried,
// 0.0005 of the track apart; anything narrower than that step can fall between two points.
constexpr int kSamples = 2000;

using Problems = std::vector<std::string>;

// Three decimals keep the lines short, but percents less than a thousandth apart can print as the
// same number although the check told them apart.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Climbs to the root first and appends names on the way back, so a child reads as
// "Root/Parent/Child".
std::string PathOf(const GameObject& object) {
    return object.parent() != nullptr ? PathOf(*object.parent()) + "/" + object.name : object.name;
}

// Any direction other than TowardZero is handled as going toward 1 by the checks here.
bool TowardZero(const PathFollower& follower) {
    return follower.direction == TrackDirection::TowardZero;
}

// Where a point is along a track, and how far to the side of it.
struct OnTrack {
    // A fraction of the track, 0 to 1, not a number out of 100.
    double percent = 0.0;
    // Straight-line distance in world units, height included, so an object well above the track
    // also counts as far aside.
    float aside = 0.0f;
};

// Tries evenly spaced points and keeps the closest. The infinite start value lets the first point
// win, and the strict comparison keeps the lower percent when two are equally close.
OnTrack Nearest(const Track& track, const glm::vec3& point) {
    OnTrack best{0.0, INFINITY};
    for (int i = 0; i <= kSamples; ++i) {
        const double percent = static_cast<double>(i) / kSamples;
        const float aside = glm::length(track.PointAt(percent) - point);
        if (aside < best.aside) best = {percent, aside};
    }
    return best;
}

// Is `later` met after `earlier` by a follower going its way?
bool After(const PathFollower& follower, double earlier, double later) {
    // Strict on purpose of order: equal percents are not "after". Toward zero, 0.6 comes after
    // 0.8; toward one, it is the other way round.
    return TowardZero(follower) ? later < earlier : later > earlier;
}

// Good for one Run: the object list is only appended to and the problems are moved out. It holds
// references to the engine and the file name, so both must outlive it.
class SceneInspection {
  public:
    SceneInspection(Engine& engine, const std::string& file) : engine_(engine), file_(file) {}

    Problems Run() {
        // Plain pointers to objects the engine holds. They are gathered before the checks because
        // the checks look through this list, not the engine's.
        for (const auto& object : engine_.objects())
            objects_.push_back(object.get());
        Percents();
        Restarts();
        Finishes();
        Overlaps();
        Finale();
        SlideZones();
        // A member is not moved by a plain return, so the move is spelled out; it leaves the
        // inspection without its problems.
        return std::move(problems_);
    }

  private:
    // Gives lines of the form "file: Root/Child: field: what is wrong".
    void Report(const GameObject& object, const std::string& where, const std::string& what) {
        problems_.push_back(file_ + ": " + PathOf(object) + ": " + where + ": " + what);
    }

    template <typename T>
    std::vector<T*> All() const {
        // Takes what GetComponent finds on each object, so an object adds at most one entry, and
        // the result keeps the scene's object order.
        std::vector<T*> found;
        for (GameObject* object : objects_) {
            if (T* component = object->GetComponent<T>()) found.push_back(component);
        }
        return found;
    }

    // A list of percents a follower meets one after the other, each inside 0..1.
    void InOrder(const GameObject& object, const std::string& field,
                 const std::vector<float>& percents) {
        // Without a follower there is no direction to judge by, so just the 0..1 range is checked.
        const PathFollower* follower = object.GetComponent<PathFollower>();
        for (std::size_t i = 0; i < percents.size(); ++i) {
            const std::string where = field + "[" + std::to_string(i) + "]";
            // A value out of range gets this message alone, but its successor is still compared
            // with it. Going toward 1, {0.2, 1.3, 0.5} gives two lines: 1.300 is outside, and
            // 0.500 is not met after 1.300.
            if (percents[i] < 0.0f || percents[i] > 1.0f) {
                Report(object, where, Number(percents[i]) + " is outside 0..1");
            } else if (i > 0 && follower != nullptr &&
                       !After(*follower, percents[i - 1], percents[i])) {
                Report(object, where,
                       Number(percents[i]) + " is not met after " + Number(percents[i - 1]) +
                           (TowardZero(*follower) ? " (the runner goes toward 0)"
                                                  : " (the runner goes toward 1)"));
            }
        }
    }

    void Percents() {
        for (JugadorPrueba* runner : All<JugadorPrueba>()) {
            InOrder(runner->gameObject(), "JugadorPrueba.obstaculos", runner->obstaculos);
            // The camera list matters only to runners with this flag set; for the others it is
            // left unread.
            if (runner->nivelConCambioCamara) {
                InOrder(runner->gameObject(), "JugadorPrueba.trigerCambioCamara",
                        runner->trigerCambioCamara);
            }
        }
        for (EnemigosPrueba* rival : All<EnemigosPrueba>())
            InOrder(rival->gameObject(), "EnemigosPrueba.obstaculos", rival->obstaculos);
    }

    // Every obstacle on a pose-flow runner's track sends it back to a point before itself.
    void Restarts() {
        // Shared by the three runner types below, which differ only in the function that maps an
        // obstacle's layer to a restart percent. An empty result means that the layer has no
        // restart for that type.
        const auto check = [&](const Component& runner, const std::string& name,
                               const std::function<std::optional<double>(int)>& restart) {
            const PathFollower* follower = runner.gameObject().GetComponent<PathFollower>();
            if (follower == nullptr || follower->track == nullptr) return;
            const Track& track = *follower->track;
            for (GameObject* object : objects_) {
                const Collider* collider = object->GetComponent<Collider>();
                const std::optional<double> back = restart(object->layer);
                if (collider == nullptr || !back) continue;
                const OnTrack at = Nearest(track, object->transform.position());
                // With a track 4 units wide the limit is 4 * 0.5 + 1 = 3: an obstacle 2.5 from the
                // nearest sampled point is checked, one at 3.2 is taken to belong elsewhere.
                if (at.aside > track.width() * 0.5f + kBeside) continue;
                // The obstacle must still lie ahead of the restart point. Toward zero, with the
                // obstacle at 0.4, a restart at 0.45 passes; 0.35 is reported, and so is 0.4
                // itself.
                if (!After(*follower, *back, at.percent)) {
                    Report(*object, "layer " + std::to_string(object->layer),
                           name + " puts " + PathOf(runner.gameObject()) + " back at " +
                               Number(*back) + ", not before the obstacle at " +
                               Number(at.percent) + " on track " + track.id());
                }
            }
        };
        for (Jugador* runner : All<Jugador>())
            check(*runner, "Jugador", &Jugador::ReaparicionEn);
        for (JugadorBETA* runner : All<JugadorBETA>())
            check(*runner, "JugadorBETA", &JugadorBETA::ReinicioDe);
        for (Enemigos* rival : All<Enemigos>())
            check(*rival, "Enemigos", &Enemigos::ReinicioDe);
    }

    // A percent a follower gets to from where it starts, going its way.
    static bool Reaches(const PathFollower& follower, double percent) {
        // The start itself does not count as reached, because After is strict. From 0.9 toward
        // zero, 0.2 is reached but 0.9 and 0.95 are not.
        if (percent < 0.0 || percent > 1.0) return false;
        return After(follower, follower.startPercent, percent);
    }

    void Finishes() {
        for (EnemigosPrueba* rival : All<EnemigosPrueba>()) {
            const PathFollower* follower = rival->gameObject().GetComponent<PathFollower>();
            // The rival wins on getting down to `final`.
            if (follower != nullptr &&
                (!TowardZero(*follower) || !Reaches(*follower, rival->final))) {
                // This also covers a rival heading toward 1, whatever its `final` is, since the
                // win is on the way down.
                Report(rival->gameObject(), "EnemigosPrueba.final",
                       Number(rival->final) + " is never reached from " +
                           Number(follower->startPercent));
            }
        }
        for (Enemigos* rival : All<Enemigos>())
            CrossesFinish(*rival);
        for (TrackTrigger* trigger : All<TrackTrigger>()) {
            // A trigger with no follower set has nothing to be reached by and is passed over.
            const PathFollower* follower = trigger->follower.get();
            if (follower != nullptr && !Reaches(*follower, trigger->percent)) {
                Report(trigger->gameObject(), "TrackTrigger.percent",
                       Number(trigger->percent) + " is never reached by " +
                           PathOf(follower->gameObject()) + " from " +
                           Number(follower->startPercent));
            }
        }
    }

    // A pose-flow rival wins by touching the finish line: its lane must run through one.
    void CrossesFinish(const Enemigos& rival) {
        const PathFollower* follower = rival.gameObject().GetComponent<PathFollower>();
        if (follower == nullptr || follower->track == nullptr) return;
        // One line crossed is enough and ends the search. The report after the loop is made when
        // no line is crossed, which includes a scene without any.
        for (GameObject* object : objects_) {
            const auto* line = object->GetComponent<BoxCollider>();
            if (object->layer != Capa::Meta || line == nullptr) continue;
            const glm::vec3 half = line->size * object->transform.lossyScale() * 0.5f;
            const glm::quat turn = object->transform.rotation();
            const glm::vec3 middle = object->transform.position() + turn * line->center;
            const double from = follower->startPercent;
            const double to = TowardZero(*follower) ? 0.0 : 1.0;
            for (int i = 0; i <= kSamples; ++i) {
                // Walks from the start to the end the rival is heading for, so a line behind its
                // start does not count. From 0.8 toward zero, step 1000 is at 0.4.
                const double percent = from + (to - from) * i / kSamples;
                // Brings the track point into the box's own frame, so a turned finish line can be
                // compared along its own x and z.
                const glm::vec3 local =
                    glm::inverse(turn) * (follower->track->PointAt(percent) - middle);
                // Height is left out: a lane passing above or below the box still counts as
                // crossing it.
                if (std::abs(local.x) <= half.x && std::abs(local.z) <= half.z) return;
            }
        }
        Report(rival.gameObject(), "PathFollower.track",
               follower->track->id() + " never runs through a finish line");
    }

    // A box turned in space: the columns of `axes` are its unit directions and `half` is its half
    // size along each of them.
    struct Solid {
        const GameObject* object;
        glm::vec3 middle;
        glm::mat3 axes;
        glm::vec3 half;
    };

    // True when the boxes' shadows on this axis do not meet, or meet by no more than kOverlap. Two
    // boxes with half size 0.5 side by side have a reach of 1: centres 0.9995 apart count as
    // separated, 0.99 apart do not.
    static bool Separated(const Solid& a, const Solid& b, const glm::vec3& axis) {
        // The cross product of parallel edges is near zero and cannot be normalized. False means
        // that this axis proves nothing, and the others decide.
        if (glm::dot(axis, axis) < 1e-8f) return false;
        const glm::vec3 unit = glm::normalize(axis);
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reach += a.half[i] * std::abs(glm::dot(a.axes[i], unit));
            reach += b.half[i] * std::abs(glm::dot(b.axes[i], unit));
        }
        return std::abs(glm::dot(b.middle - a.middle, unit)) >= reach - kOverlap;
    }

    // Separating axis test: two boxes are apart if some face direction of either, or some cross
    // product of their edges, separates them. One such axis settles it, so an overlap is known
    // only after all 15 fail.
    static bool Overlap(const Solid& a, const Solid& b) {
        for (int i = 0; i < 3; ++i) {
            if (Separated(a, b, a.axes[i]) || Separated(a, b, b.axes[i])) return false;
            for (int j = 0; j < 3; ++j) {
                // Needed for boxes that pass each other edge to edge, where no face direction
                // shows the gap.
                if (Separated(a, b, glm::cross(a.axes[i], b.axes[j]))) return false;
            }
        }
        return true;
    }

    // True when one object is the other or an ancestor of it, so a part may sit inside its own
    // parent. Siblings are not family and are still compared.
    static bool Family(const GameObject* a, const GameObject* b) {
        for (const GameObject* up = a; up != nullptr; up = up->parent())
            if (up == b) return true;
        for (const GameObject* up = b; up != nullptr; up = up->parent())
            if (up == a) return true;
        return false;
    }

    void Overlaps() {
        std::vector<Solid> solids;
        for (GameObject* object : objects_) {
            const auto* box = object->GetComponent<BoxCollider>();
            // Triggers are meant to be entered, so only solid boxes on restart layers remain. An
            // optional without a value also compares as less than 0.0.
            if (box == nullptr || box->isTrigger || Jugador::ReaparicionEn(object->layer) < 0.0)
                continue;
            const glm::quat turn = object->transform.rotation();
            const glm::vec3 scale = object->transform.lossyScale();
            // The centre is scaled before it is turned, as it is given in the object's own space.
            // The absolute value keeps the half sizes positive under a mirrored scale, which
            // Separated relies on.
            solids.push_back({object, object->transform.position() + turn * (box->center * scale),
                              glm::mat3_cast(turn), glm::abs(box->size * scale) * 0.5f});
        }
        for (std::size_t i = 0; i < solids.size(); ++i) {
            // Starting at i + 1 visits each pair once; the later object gets the report and the
            // earlier one is named in it.
            for (std::size_t j = i + 1; j < solids.size(); ++j) {
                if (Family(solids[i].object, solids[j].object) || !Overlap(solids[i], solids[j]))
                    continue;
                Report(*solids[j].object, "BoxCollider.size",
                       "overlaps " + PathOf(*solids[i].object) + " at rest");
            }
        }
    }

    // Some track of the player's couple (the runner's, or the one it is carried along on a
    // win) ends at the pool or the mud pit.
    void Finale() {
        const GameObject* runner = PlayerRunner(engine_);
        if (runner == nullptr) return;
        const GameObject* finale = nullptr;
        for (GameObject* object : objects_) {
            // If several objects qualify, the last one in the scene's order is used.
            if (object->GetComponent<Piscina>() || object->GetComponent<Bailarines>())
                finale = object;
        }
        if (finale == nullptr) {
            Report(*runner, "PathFollower.track", "the level has no pool or mud pit to end in");
            return;
        }
        float nearest = INFINITY;
        for (GameObject* object : objects_) {
            const PathFollower* follower = object->GetComponent<PathFollower>();
            // Followers count by layer, not by being the runner, so whatever carries the couple on
            // a win is included when it is on this layer.
            if (object->layer != Capa::Jugador || follower == nullptr || follower->track == nullptr)
                continue;
            glm::vec3 gap = follower->track->PointAt(TowardZero(*follower) ? 0.0 : 1.0) -
                            finale->transform.position();
            // Only the distance across the ground counts; a finale set lower than the track's end
            // is no problem.
            gap.y = 0.0f;
            nearest = std::min(nearest, glm::length(gap));
        }
        // An end 3 units away passes, one 5 units away is reported. With no usable track the
        // distance stays infinite and is reported too.
        if (nearest > kFinaleReach) {
            // The line names the runner's own track, or "?" if it has none, though the distance
            // may come from another follower on the layer.
            const PathFollower* own = runner->GetComponent<PathFollower>();
            Report(*runner, "PathFollower.track",
                   (own != nullptr && own->track != nullptr ? own->track->id() : std::string("?")) +
                       " ends " + Number(nearest) + " from the finale " + PathOf(*finale));
        }
    }

    // The slide zone takes anything off the player's layer for a rival couple.
    void SlideZones() {
        const GameObject* runner = PlayerRunner(engine_);
        if (runner == nullptr) return;
        std::vector<Collider*> couple;
        // The search covers the runner's hierarchy because a single child collider on another
        // layer is enough to set off the zone.
        runner->GetComponentsInChildren(couple);
        const LayerMatrix& layers = engine_.physics().layers();
        for (CambioDeCamaraTobogan* zone : All<CambioDeCamaraTobogan>()) {
            const GameObject& area = zone->gameObject();
            for (const Collider* collider : couple) {
                const GameObject& part = collider->gameObject();
                // A part is a problem only if it is off the player's layer and the layer matrix
                // lets it meet the zone; parts the zone cannot touch are left alone.
                if (part.layer == Capa::Jugador || !layers.Collide(area.layer, part.layer))
                    continue;
                Report(part, "layer " + std::to_string(part.layer),
                       "the slide zone " + PathOf(area) +
                           " (CambioDeCamaraTobogan) takes it for a rival couple");
            }
        }
    }

    Engine& engine_;
    const std::string& file_;
    std::vector<GameObject*> objects_;
    Problems problems_;
};

}  // namespace

// The inspection lives just for this statement, so its references to the arguments stay valid
// throughout.
std::vector<std::string> LevelChecker::Check(Engine& engine, const std::string& file) {
    return SceneInspection(engine, file).Run();
}

int LevelChecker::Run() {
    // What the scenes log while they are built is not a problem of theirs.
    auto previous = Debug::SetSink([](std::string_view) {});
    int problems = 0;
    BuildList build;
    // A build list that fails to load counts as one problem, so the exit code is 1 even if no
    // scene gets checked.
    if (const std::string error = build.Load(EngineOptions::DefaultRoot() / "levels");
        !error.empty()) {
        out_ << error << '\n';
        ++problems;
    }
    for (int index = 0; index < build.Count(); ++index) {
        // A new engine for each scene keeps objects of one level out of the inspection of the
        // next.
        Engine engine(EngineOptions{EngineOptions::DefaultRoot(), 1});
        std::string error = engine.LoadBuild();
        // The scene is loaded only if the build loaded, so the first error is the one printed. A
        // scene that fails counts as one problem and the rest are still checked.
        if (error.empty()) error = engine.LoadSceneNow(index);
        if (!error.empty()) {
            out_ << error << '\n';
            ++problems;
            continue;
        }
        for (const std::string& line : Check(engine, build.File(index))) {
            out_ << line << '\n';
            ++problems;
        }
    }
    // Puts back the sink that was set before, so logging after the check goes where it went
    // earlier.
    Debug::SetSink(std::move(previous));
    out_ << (problems == 0 ? std::string("levels: no problems")
                           : "levels: " + std::to_string(problems) + " problems")
         << '\n';
    return problems == 0 ? 0 : 1;
}
