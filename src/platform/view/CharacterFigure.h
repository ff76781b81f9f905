#pragma once

#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/view/CharacterLook.h"
#include "platform/view/CharacterPalette.h"
#include "platform/view/MeshRenderer.h"

// A background character of the crowd: a random look and a walk. The spawner calls, in order,
// Prepare, Randomize, StartWalking and FinalizeLook on a fresh copy.
//
// The look is applied to the figure's parts: descendants named "Head" (skin), "Hair", "Top",
// "Bottom", "Hat", "Glasses" and "Bag" that carry a MeshRenderer. A figure may leave any of them
// out; the renderer can also draw `look` directly.
class CharacterFigure : public Component {
  public:
    CharacterLook look;
    // Units per second along the figure's forward once walking.
    float walkSpeed = 1.4f;

    // Finds the parts and starts from the plain look of this kind of character.
    void Prepare();
    // Draws every choice of the look from the game's seeded chance, so runs repeat.
    void Randomize();
    // Sets that bool parameter on the figure's Animator (on it or a child) and walks on.
    void StartWalking(const std::string& animationName);
    // Shows the look on the parts found by Prepare.
    void FinalizeLook();

    bool walking() const { return walking_; }

    void Update() override;

  protected:
    explicit CharacterFigure(const CharacterPalette& palette) : palette_(palette) {}

  private:
    enum Part { kHead, kHair, kTop, kBottom, kHat, kGlasses, kBag, kPartCount };

    MeshRenderer* part(Part which) const { return parts_[which].get(); }

    const CharacterPalette& palette_;
    std::array<Ref<MeshRenderer>, kPartCount> parts_;
    bool walking_ = false;
};
