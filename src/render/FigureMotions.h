#pragma once

#include "render/FigurePose.h"

class Animator;

// What a character is doing, read from its Animator's parameters.
enum class Motion {
    Stand,
    Walk,
    Run,
    Carried,
    Limp,
    // Limp and come to rest on the ground, on its back.
    Sprawled,
    FallForward,
    FallBackward,
    Slide,
    Flail,
    Sit,
    Roll,
    Dance
};

struct MotionChoice {
    Motion motion = Motion::Stand;
    // The carrying style (int "carga") or the dance (int "pose").
    int variant = 0;
    // How a carried partner holds herself on top of the style (int "postura"): 0 arms round the
    // runner, 1 both arms up, 2 one arm waving and the legs stretched out.
    int posture = 0;

    bool operator==(const MotionChoice& other) const = default;
};

// The game's animation parameters turned into poses. Several bools may be on at once (a
// dancer that was running); the more dramatic one wins: a fall over a slide, a slide over a
// dance, a dance over a run.
class FigureMotions {
  public:
    // `carried`: the figure rides on someone's back; `walking`: a crowd figure on its way. An
    // Animator that is switched off leaves the body limp.
    static MotionChoice Choose(const Animator* animator, bool carried, bool walking);
    // `time` in seconds, already shifted by the figure's own phase so that crowds do not move in
    // step.
    static FigurePose Pose(MotionChoice choice, double time);
    // How fast a figure eases into this motion, per second.
    static float EaseRate(Motion motion);
};
