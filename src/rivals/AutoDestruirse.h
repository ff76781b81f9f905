#pragma once

#include "platform/scene/Component.h"

// Removes its object 2 s after it starts; on a template, every copy cleans itself up.
class AutoDestruirse : public Component {
  public:
    void Start() override;

    void Destruise();
};
