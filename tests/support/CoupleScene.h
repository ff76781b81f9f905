#pragma once

#include <string>

#include "partner/Esposa.h"
#include "platform/physics/BoxCollider.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"
#include "player/JugadorPrueba.h"
#include "player/MovJugadorPrueba.h"
#include "support/EventLog.h"
#include "support/TestGame.h"

// The main-flow couple on a straight 100-unit track (percent 1 at the start, 0 at the end),
// with the popups and the selection buttons, for the player and partner tests.
class CoupleScene {
  public:
    CoupleScene();

    TestGame game;
    EventLog events;
    GameObject* runner = nullptr;
    JugadorPrueba* jugador = nullptr;
    MovJugadorPrueba* movimiento = nullptr;
    PathFollower* follower = nullptr;
    Animator* animator = nullptr;

    // A plain obstacle beside the track, for handing to the contact handlers.
    Collider& Obstacle(int layer, const std::string& tag);
    void Press(double at);
    void Release(double at);
    // Plays until the frame whose time reaches `seconds` has run.
    void PlayTo(double seconds) { game.RunUntil(seconds); }
    // The race start as the gate raises it, at the current frame.
    void StartRace();
    bool Correr() const { return animator->GetBool("Correr"); }
};
