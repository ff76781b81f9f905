#pragma once

#include "platform/view/CharacterFigure.h"

// A woman of the crowd (the spawner's entries 0 to 3).
class FemaleCharacter : public CharacterFigure {
  public:
    FemaleCharacter();
};
