/*
 * Runs the pose-flow player through a race. Awake caches the components and shows the saved
 * partner, and trigger contacts then lead to the finish, a bill or a fall. A fall switches off the
 * follower, the movement script and the collider, and the Delay routine later restores the script
 * and collider and leaves `respawned` set until a press. Events from the rivals and the pose
 * selection arrive through the listeners set in OnEnable.
 */
#include "player/Jugador.h"

#include "core/Capas.h"
#include "core/ClavesGuardadas.h"
#include "core/GameManager.h"
#include "core/LayerTable.h"
#include "core/SumarDinero.h"
#include "core/ValoresEstaticos.h"
#include "flow/SeleccionDePose.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"
#include "player/ModelosDeVictoria.h"
#include "player/MovimientoJugador.h"
#include "rivals/Enemigos.h"

namespace {

using Reapariciones = LayerTable<double>;

// Where each obstacle layer puts the runner back, as a fraction of the track.
constexpr Reapariciones::Row kFilasJugador[] = {
    {Capa::Obstaculo, nullptr, 0.877},  {Capa::ObstaculoExplosion, nullptr, 0.113},
    {Capa::Obstaculo8, nullptr, 0.935}, {Capa::Obstaculo9, nullptr, 0.4},
    {Capa::Obstaculo15, nullptr, 0.85}, {Capa::Obstaculo16, nullptr, 0.4},
    {Capa::Obstaculo17, nullptr, 0.85}, {Capa::Obstaculo18, nullptr, 0.15},
    {Capa::Obstaculo19, nullptr, 0.85}, {Capa::Obstaculo21, nullptr, 0.943},
    {Capa::Obstaculo22, nullptr, 0.64},
};

// One table serves both the contact test and the restart, so a layer added to it both knocks the
// couple down and has a place to put it back.
constexpr Reapariciones kReapariciones{kFilasJugador};

}  // namespace

std::optional<double> Jugador::ReaparicionEn(int capa) {
    return kReapariciones.Find(capa);
}

void Jugador::Awake() {
    tipoCargaPrefName = Clave::TipoDeCarga;
    dineroPrefName = Clave::DineroTotal;
    _jugadorFollower = gameObject().GetComponent<PathFollower>();
    _scriptMovimiento = gameObject().GetComponent<MovimientoJugador>();
    _animJugador = gameObject().GetComponentInChildren<Animator>();
    _colliderJugador = gameObject().GetComponent<Collider>();
    // A player with nothing saved gets type 0, and a saved number outside the list also falls back
    // to 0.
    tipoDeCargaActual = TipoValido(Prefs::GetInt(tipoCargaPrefName, 0));
    // The carry-type button cycles on from the partner the player sees, also after a restart.
    ValoresEstaticos::TipoDeCarga = tipoDeCargaActual;
    // Leaves just the chosen model active, whatever the level file had switched on; empty entries
    // are skipped.
    for (std::size_t i = 0; i < esposa.size(); ++i) {
        if (GameObject* modelo = esposa[i].get()) {
            modelo->SetActive(static_cast<int>(i) == tipoDeCargaActual);
        }
    }
    MostrarEsposa(tipoDeCargaActual);
}

void Jugador::OnEnable() {
    Listen(Enemigos::llegoAlaMeta, &Jugador::PerdioLaCarrera);
    Listen(SeleccionDePose::cambiarPose, &Jugador::CambiarEsposa);
}

int Jugador::TipoValido(int tipo) const {
    // A carry type the level has no partner model for shows the first one.
    return tipo >= 0 && tipo < static_cast<int>(esposa.size()) ? tipo : 0;
}

// Expects a type that is not negative, which TipoValido ensures. The upper check still matters,
// because TipoValido answers 0 even for an empty list.
void Jugador::MostrarEsposa(int tipo) {
    GameObject* modelo = tipo < static_cast<int>(esposa.size())
                             ? esposa[static_cast<std::size_t>(tipo)].get()
                             : nullptr;
    if (modelo == nullptr) {
        // Drops the previous partner's animator; the fall and the respawn both test for null
        // before using it.
        _animEsposa = nullptr;
        return;
    }
    modelo->SetActive(true);
    _animEsposa = modelo->GetComponentInChildren<Animator>();
}

void Jugador::OnTriggerEnter(Collider& other) {
    const int capa = other.gameObject().layer;
    Debug::Log(capa);
    // After a respawn the collider is already on again, so this check is what keeps the waiting
    // couple from being knocked down or collecting before the next press.
    if (_scriptMovimiento->respawned) return;
    if (capa == Capa::Meta) {
        LlegarALaMeta(other.gameObject());
    } else if (capa == Capa::Billete) {
        // Returns before the collider is switched off, so the runner can go on collecting and
        // colliding.
        ++billetesRecogidos;
        return;
    } else if (kReapariciones.Find(capa)) {
        if (capa == Capa::Obstaculo) Debug::Log("primer obstaculo");
        Derribar(capa);
    } else {
        // A camera, crowd or decoration volume leaves the runner as it is.
        return;
    }
    // Only the respawn turns it back on: a finished or fallen runner meets nothing more.
    if (Collider* propio = _colliderJugador.get()) propio->SetEnabled(false);
}

void Jugador::LlegarALaMeta(GameObject& meta) {
    // Each bill is worth 100, so 7 bills earn 700.
    const int ganado = 100 * billetesRecogidos;
    ValoresEstaticos::DineroEnElNivel = ganado;
    // The total is saved before llegoMeta is raised, so listeners that read the money find this
    // race already counted.
    Prefs::SetInt(dineroPrefName, SumarDinero(Prefs::GetInt(dineroPrefName, 0), ganado));
    Destroy(&meta);
    llegoMeta.Raise();
    _jugadorFollower->SetFollow(false);
    _scriptMovimiento->SetEnabled(false);
    // A lost race still pays its bills and raises the event, but skips the manager's finish flag
    // and the victory models.
    if (perdioLaCarrera) {
        Debug::Log("perdio la carrera");
        _animJugador->SetBool("Correr", false);
        return;
    }
    if (GameManager* manager = GameManager::Instancia()) manager->SetLlegoAlaMeta(true);
    MostrarModelosDeVictoria(_modelos);
}

// Stops the runner, plays the hit effect and both fall animations, then leaves the recovery to
// Delay two seconds later. The layer is passed along because Delay uses it to find the restart
// point.
void Jugador::Derribar(int capa) {
    _jugadorFollower->SetFollow(false);
    _scriptMovimiento->SetEnabled(false);
    GameManager* manager = GameManager::Instancia();
    // Without a manager or a hit template the fall goes on with no effect.
    if (TemplateRef efecto = manager != nullptr ? manager->GetHit() : nullptr) {
        Instantiate(efecto, transform().position() + glm::vec3(0.0f, 1.25f, 0.0f));
    }
    if (Animator* animEsposa = _animEsposa.get()) animEsposa->SetBool("CaerseDeEspaldas", true);
    _animJugador->SetBool("CaerHaciaDelante", true);
    StartRoutine(Delay(capa, 2.0f));
}

// Schedules the recovery alone: unlike Derribar it neither stops the runner nor plays a fall.
void Jugador::Respawnear(int idObstaculo, float retraso) {
    StartRoutine(Delay(idObstaculo, retraso));
}

// The parameters are taken by value because the routine outlives the call that starts it.
Routine Jugador::Delay(int idObstaculo, float retraso) {
    co_await Wait(retraso);
    // Obstaculo9 restarts at 0.4 of the track. A layer without a row leaves the couple where it
    // is, yet the animations and controls below are still restored.
    if (const std::optional<double> porcentaje = kReapariciones.Find(idObstaculo)) {
        _jugadorFollower->Restart(*porcentaje);
    }
    // Derribar leaves this parameter set, so without the reset the couple would run on the spot
    // while waiting for a press.
    if (_animJugador->GetBool("Correr")) _animJugador->SetBool("Correr", false);
    if (Animator* animEsposa = _animEsposa.get()) animEsposa->SetBool("CaerseDeEspaldas", false);
    _animJugador->SetBool("CaerHaciaDelante", false);
    _scriptMovimiento->SetEnabled(true);
    if (Collider* propio = _colliderJugador.get()) propio->SetEnabled(true);
    // The couple waits at the restart point for the next press, deaf to the course meanwhile.
    _scriptMovimiento->respawned = true;
}

// Stops the runner whatever `perdio` holds; the value is only kept for LlegarALaMeta to read.
void Jugador::PerdioLaCarrera(bool perdio) {
    _animJugador->SetBool("Correr", false);
    _jugadorFollower->SetFollow(false);
    _scriptMovimiento->SetEnabled(false);
    perdioLaCarrera = perdio;
}

// Hides the old model before the index changes, since afterwards nothing would remember which one
// to switch off.
void Jugador::CambiarEsposa() {
    if (tipoDeCargaActual < static_cast<int>(esposa.size())) {
        if (GameObject* anterior = esposa[static_cast<std::size_t>(tipoDeCargaActual)].get()) {
            anterior->SetActive(false);
        }
    }
    // With three partners, a type of 3 becomes 0. The corrected number is the one saved, and Awake
    // reads it back.
    tipoDeCargaActual = TipoValido(ValoresEstaticos::TipoDeCarga);
    Prefs::SetInt(tipoCargaPrefName, tipoDeCargaActual);
    MostrarEsposa(tipoDeCargaActual);
}

namespace {

// Awake's lookups and the unchecked pointers used later rest on these requirements. The partner's
// animator is not among them, hence its null checks.
const bool registeredJugador = RegisterComponent<Jugador>("Jugador", [](auto& type) {
    type.template RequiresOnObject<PathFollower>("PathFollower");
    type.template RequiresOnObject<MovimientoJugador>("MovimientoJugador");
    type.template RequiresInChildren<Animator>("Animator");
    type.template RequiresOnObject<Collider>("collider");
    type.Required("_modelos", &Jugador::_modelos).MinLength(3);
    type.Required("esposa", &Jugador::esposa).MinLength(3);
    type.Operation("PerdioLaCarrera", &Jugador::PerdioLaCarrera);
    type.Operation("CambiarEsposa", &Jugador::CambiarEsposa);
});

}  // namespace
