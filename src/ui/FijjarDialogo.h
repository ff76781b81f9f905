#pragma once

#include "platform/canvas/Image.h"
#include "platform/scene/Component.h"
#include "platform/view/CameraView.h"

// Pins a speech bubble on the screen to this object, so it follows a character as the camera
// moves.
class FijjarDialogo : public Component {
  public:
    void Start() override;
    void Update() override;

    Ref<Image> dialogo;

  private:
    const CameraView* _camaraMain = nullptr;
};
