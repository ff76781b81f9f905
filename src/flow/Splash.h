#pragma once

#include <string>

#include "platform/scene/Component.h"

// The boot scene's one job: start analytics once, then load the first level 1.5 s later.
class Splash : public Component {
  public:
    void Start() override;

  private:
    Routine StartGame();

    // A build setting, handed to the analytics service unchecked.
    std::string ANALYTICS_API_KEY = CARRERA_ANALYTICS_KEY;
};
