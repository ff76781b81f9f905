/*
 * Adds up frame time and, once it passes `randomTime`, spawns a character, gives it a look and
 * draws the next interval. Both timers start at zero, so the first character does not wait for a
 * drawn interval.
 */
#include "rivals/SPAWNER.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "platform/services/Random.h"
#include "platform/view/FemaleCharacter.h"
#include "platform/view/MaleCharacter.h"

namespace {

constexpr int kPersonajes = 8;
// Splits the draw by index: 3 is still looked up as a FemaleCharacter and 4 as a MaleCharacter, so
// the order of `characters` matters.
constexpr int kUltimaMujer = 3;

}  // namespace

void SPAWNER::Update() {
    if (timeCounter > randomTime) Spawn();
    timeCounter += Time::deltaTime;
}

void SPAWNER::Spawn() {
    coin = Random::Range(0, kPersonajes);
    const glm::vec3 position =
        transform().position() + transform().right() * Random::Range(-1.0f, 1.0f);
    // A deviation of 30 gives a turn between -30 and 30 degrees, applied about the spawner's own Y
    // axis.
    const float turn = glm::radians(Random::Range(-deviation, deviation));
    const glm::quat rotation =
        transform().rotation() * glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f));
    GameObject* copy = Instantiate(characters[coin], position, rotation);
    copias_.Add(copy, maximoDeCopias);
    if (copy != nullptr) {
        if (coin <= kUltimaMujer) {
            Vestir(copy->GetComponentInChildren<FemaleCharacter>(), kCaminarMujer);
        } else {
            Vestir(copy->GetComponentInChildren<MaleCharacter>(), kCaminarHombre);
        }
    }
    // Draws 1, 2 or 3 seconds; the upper end is left out, just as `coin` stays within 0 to 7.
    randomTime = static_cast<float>(Random::Range(1, 4));
    timeCounter = 0.0f;
}

void SPAWNER::Vestir(CharacterFigure* figure, const char* caminar) const {
    if (figure == nullptr) {
        Debug::Log("personaje sin figura de mujer u hombre");
        return;
    }
    figure->Prepare();
    figure->Randomize();
    figure->StartWalking(caminar);
    figure->FinalizeLook();
}

namespace {

const bool registeredSPAWNER = RegisterComponent<SPAWNER>("SPAWNER", [](auto& type) {
    type.Required("characters", &SPAWNER::characters).MinLength(kPersonajes);
    type.Required("deviation", &SPAWNER::deviation).NonNegative();
    type.Optional("maximoDeCopias", &SPAWNER::maximoDeCopias).Positive();
});

}  // namespace
