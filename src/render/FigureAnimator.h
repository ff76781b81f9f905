#pragma once

#include <memory>
#include <unordered_map>

#include "render/FigureMotions.h"
#include "render/FigureParts.h"
#include "render/FigurePose.h"

class GameObject;

// The renderer's memory of each character between frames, so that a change of motion (a run
// that ends in a fall) eases in instead of jumping, each character keeps its own step, and its
// parts are made again only when its look or size changes.
class FigureAnimator {
  public:
    struct Figure {
        FigurePose pose;
        // As the figure was last dressed: the drawing checks that they still fit.
        FigureParts parts;
    };

    // The figure as it is drawn this frame, in its pose; `dt` is the frame's game time step.
    Figure& Advance(const GameObject& figure, MotionChoice choice, double time, float dt);
    // Forgets the characters that were not drawn since the last call.
    void Sweep();
    std::size_t size() const { return states_.size(); }

  private:
    struct State {
        std::weak_ptr<const void> life;
        Figure figure;
        // How far ahead of the game's time its motions run, in seconds.
        double lead = 0.0;
        bool seen = false;
    };

    // How far a figure easing at `rate` per second moves toward its motion's pose in `dt`.
    float Ease(float rate, float dt);

    // Looked up by address only; nothing walks this map in an order that matters.
    std::unordered_map<const GameObject*, State> states_;
    int figuresSeen_ = 0;
    // The last ease worked out, with its rate and time step.
    float easedRate_ = -1.0f;
    float easedStep_ = 0.0f;
    float eased_ = 0.0f;
};
