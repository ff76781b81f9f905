#pragma once

#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The unlock bar of the results screen: each time it is switched on it grows from the percent
// it was created with by one step, and its label follows.
class SliderPose : public Component {
  public:
    static inline GameEvent<bool> eLleno{"SliderPose.eLleno"};

    void Awake() override;
    void OnEnable() override;

    void Tween(int valor);
    void ActulizarSlider(float valor);
    void ActulizarValores();

    Ref<Image> pose;
    Ref<Text> texto;

    int min() const { return _min; }
    int max() const { return _max; }
    int valorInt() const { return _valorInt; }

  private:
    int _min = 0;
    int _max = 0;
    int _valorInt = 0;
};
