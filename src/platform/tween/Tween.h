#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

class GameObject;
class Object;

enum class TweenKind : std::uint8_t {
    MoveLocalX,
    MoveLocalY,
    RotateEuler,
    RotateAround,
    Scale,
    Value
};

// One tween in the system's pool: what it drives, its timing and its callbacks. The system
// advances it; slots are reused, so handles carry the generation they were given and go quiet
// once the slot moves on.
class Tween {
  public:
    // Ends the delay: fixes the timeline and reads the start values off the target.
    void Begin();
    // The rotations' writes for eased progress `eased` (the system writes the rest itself).
    void Rotate(float eased);

    // Seconds as the author wrote them. 0.2f is 0.2000000030; a chain that added that error on
    // every stroke would slip a frame after a few hundred strokes, so the float is read back as
    // the decimal of seven significant digits it came from.
    static double Seconds(float seconds);

    // Read every frame, so kept together at the front of the slot.
    bool alive = false;
    bool started = false;
    TweenKind kind = TweenKind::Value;
    // The Euler angle a RotateEuler turns: 0 = X, 1 = Y, 2 = Z.
    std::uint8_t axis = 0;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    // Set when the delay ends; the end is infinite for endless loops.
    double startTime = 0.0;
    double endTime = 0.0;
    double duration = 0.0;
    // The object written to (none for Value), and the life of what the tween ends with: the
    // target, or the owner of a Value.
    GameObject* target = nullptr;
    std::weak_ptr<const void> life;
    // Start and end values. RotateEuler: the start angles and, in to[axis], the target angle.
    // RotateAround: `to` is the unit world axis.
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    // Degrees a rotation covers over one leg; for RotateAround also what is applied so far.
    float span = 0.0f;
    float applied = 0.0f;
    std::function<void(float)> onUpdate;

    // The moment the delay began: creation, or the end of the tween whose completion made it.
    double origin = 0.0;
    double delay = 0.0;
    int cycles = 1;
    std::uint32_t generation = 0;
    const Object* subject = nullptr;
    std::function<void()> onComplete;

  private:
    // RotateAround: brings the angle applied about the axis to `angle`.
    void Turn(float angle);
};
