#pragma once

#include "platform/view/CharacterFigure.h"

// A man of the crowd (the spawner's entries 4 to 7).
class MaleCharacter : public CharacterFigure {
  public:
    MaleCharacter();
};
