#pragma once

#include "platform/scene/Component.h"

// The level-cycling actions that end-of-level buttons are wired to.
class SiguienteNivel : public Component {
  public:
    // The next level; after the last scene of the build, level 1 again (never the boot scene).
    void PasarNivel();
    // The active level again, from its scene file.
    void Retry();
};
