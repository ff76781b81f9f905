/*
 * Drives a simpler runner that reacts to the contact layer alone. The finish stops it and starts
 * its dance, while a listed obstacle sends it straight back along the track, with no fall, delay
 * or money. The table decides both which layers count as obstacles and where each one restarts.
 */
#include "player/JugadorBETA.h"

#include "core/Capas.h"
#include "core/GameManager.h"
#include "core/LayerTable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/MovimientoJugador.h"

namespace {

using Reinicios = LayerTable<double>;

// Where each of the four obstacle layers sends the runner back, as a fraction of the track.
constexpr Reinicios::Row kFilasBeta[] = {
    {Capa::Obstaculo, nullptr, 0.739},
    {Capa::ObstaculoExplosion, nullptr, 0.113},
    {Capa::Obstaculo8, nullptr, 0.935},
    {Capa::Obstaculo9, nullptr, 0.631},
};

// Kept apart from Jugador's table, as the fractions differ: Obstaculo restarts at 0.739 here and
// at 0.877 there.
constexpr Reinicios kReiniciosBeta{kFilasBeta};

}  // namespace

std::optional<double> JugadorBETA::ReinicioDe(int capa) {
    return kReiniciosBeta.Find(capa);
}

void JugadorBETA::Awake() {
    _jugadorFollower = gameObject().GetComponent<PathFollower>();
    _scriptMovimiento = gameObject().GetComponent<MovimientoJugador>();
    _animJugador = gameObject().GetComponentInChildren<Animator>();
}

void JugadorBETA::OnTriggerEnter(Collider& other) {
    const int capa = other.gameObject().layer;
    if (capa == Capa::Meta) {
        if (GameManager* manager = GameManager::Instancia()) manager->SetLlegoAlaMeta(true);
        _jugadorFollower->SetFollow(false);
        // Without this a later press could set the finished runner going again.
        _scriptMovimiento->SetEnabled(false);
        _animJugador->SetBool("Bailar", true);
    } else if (kReiniciosBeta.Find(capa)) {
        // The movement script stays enabled, unlike at the finish, so the controls keep working
        // after the restart.
        _jugadorFollower->SetFollow(false);
        Respawnear(capa);
    }
}

void JugadorBETA::Respawnear(int obstaculo) {
    // Also callable as a registered operation, so the layer may be one without a row; then nothing
    // moves.
    if (const std::optional<double> porcentaje = kReiniciosBeta.Find(obstaculo)) {
        _jugadorFollower->Restart(*porcentaje);
    }
}

namespace {

const bool registeredJugadorBETA = RegisterComponent<JugadorBETA>("JugadorBETA", [](auto& type) {
    type.template RequiresOnObject<PathFollower>("PathFollower");
    type.template RequiresOnObject<MovimientoJugador>("MovimientoJugador");
    type.template RequiresInChildren<Animator>("Animator");
    type.Operation("Respawnear", &JugadorBETA::Respawnear);
});

}  // namespace
