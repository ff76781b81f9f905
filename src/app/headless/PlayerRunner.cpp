/*
 * Searches the engine's objects in order and hands back the first that carries one of the three
 * components, or null; the caller owns nothing.
 */
#include "app/headless/PlayerRunner.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "player/Jugador.h"
#include "player/JugadorPrueba.h"
#include "player/finalbonus.h"

GameObject* PlayerRunner(const Engine& engine) {
    for (const auto& object : engine.objects()) {
        if (object->GetComponent<JugadorPrueba>() || object->GetComponent<Jugador>() ||
            object->GetComponent<finalbonus>())
            return object.get();
    }
    return nullptr;
}
