#pragma once

#include "platform/scene/Component.h"

// A dancer around the mud pit: the dance it plays, fixed by the level author or drawn once per
// scene load.
class poses : public Component {
  public:
    static constexpr int kPoseMaxima = 12;
    // Draws stop one short of the last pose: that one is only ever the author's choice.
    static constexpr int kPoseMaximaAlAzar = 11;

    void Start() override;

    int pose = 0;
};
