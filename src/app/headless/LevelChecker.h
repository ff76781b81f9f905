#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class Engine;
class GameObject;

// `carrera --check-levels`: what the loader cannot see in one field alone, checked on a built
// scene. Each problem is one line naming the file, the object, the component and the field:
// checkpoint and camera-change percents out of 0..1 or out of the order the runner meets them;
// a pose-flow obstacle whose restart point is not before it on the runner's track; a rival's
// finish or a track trigger its follower never reaches; solid obstacles overlapping at rest; a
// runner's track that does not end at the level's finale; a collider of the couple on a layer
// that the slide zone takes for another couple.
class LevelChecker {
  public:
    explicit LevelChecker(std::ostream& out) : out_(out) {}

    // Builds every scene of the build in turn and prints its problems; 1 when there are any
    // (or a scene does not load), else 0.
    int Run();
    // The problems of the engine's active scene, which was built from `file`.
    static std::vector<std::string> Check(Engine& engine, const std::string& file);

  private:
    std::ostream& out_;
};
