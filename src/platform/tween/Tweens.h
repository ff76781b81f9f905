#pragma once

#include <glm/glm.hpp>

#include "platform/tween/TweenHandle.h"

class Component;
class GameObject;

// How gameplay starts tweens on the running engine. Every tween goes to an absolute target from
// the values its object has when its delay ends, advances in step 7 of the frame, keeps running
// while its object is inactive and ends with it (a Value ends with its owner component).
//
//     Tweens::MoveLocalY(piston, 0.0f, 0.5f).Delay(delay).Ease(Ease::OutBounce)
//         .OnComplete([this] { Meter(); });
class Tweens {
  public:
    // Each writes only its own coordinate of the local position.
    static TweenHandle MoveLocalX(GameObject* target, float x, float duration);
    static TweenHandle MoveLocalY(GameObject* target, float y, float duration);
    // Turns one world Euler angle the shorter way to `degrees`, holding the other two.
    static TweenHandle RotateEulerX(GameObject* target, float degrees, float duration);
    static TweenHandle RotateEulerY(GameObject* target, float degrees, float duration);
    static TweenHandle RotateEulerZ(GameObject* target, float degrees, float duration);
    // Turns by `degrees` x eased progress about a world axis through the object's position, so
    // 360 is a full turn and a Restart loop of it spins on.
    static TweenHandle RotateAround(GameObject* target, glm::vec3 worldAxis, float degrees,
                                    float duration);
    static TweenHandle Scale(GameObject* target, glm::vec3 scale, float duration);
    // A number from `from` to `to`, handed to OnUpdate; it ends with `owner`.
    static TweenHandle Value(Component* owner, float from, float to, float duration);

    // Stops the tweens of an object, or the Value tweens of an owner, without completing them.
    static void Kill(GameObject* target);
    static void Kill(Component* owner);
};
