#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// A clean-up volume: whatever enters it is destroyed with its children, runners included.
class DESTROYER : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};
