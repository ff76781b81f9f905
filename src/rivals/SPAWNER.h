#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/LiveCopies.h"
#include "platform/scene/Template.h"

class CharacterFigure;

// Puts a random crowd character with a random look on its way every 1 to 3 s. Clean-up volumes
// remove the characters; should they fail, the oldest beyond `maximoDeCopias` is removed, so a
// crowd never grows without bound.
class SPAWNER : public Component {
  public:
    // The walking animations started on a spawned woman and man.
    static constexpr const char* kCaminarMujer = "CaminarMujer";
    static constexpr const char* kCaminarHombre = "CaminarHombre";

    void Update() override;

    // Entries 0 to 3 are women, 4 to 7 men.
    std::vector<TemplateRef> characters;
    float randomTime = 0.0f;
    float timeCounter = 0.0f;
    // Largest random turn about the vertical axis, in degrees.
    float deviation = 0.0f;
    int coin = 0;
    int maximoDeCopias = 64;

    int copiasVivas() const { return copias_.Count(); }

  private:
    void Spawn();
    void Vestir(CharacterFigure* figure, const char* caminar) const;

    LiveCopies copias_;
};
