#pragma once

#include "platform/scene/Component.h"

// The hammer: still until the race starts, then raised and dropped for ever.
class Martillo : public Component {
  public:
    void OnEnable() override;

    void Levantar();
    void Bajar();
};
