/*
 * Keeps a level's state, finish flag and effect templates behind a static reference that Awake
 * sets. State changes, whether asked for by Awake, Update or CambiarEstado, run through the
 * RetrasoCambio routine, which waits and then writes the new state.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

enum class Estado {
    MENU = 0,
    INIT = 1,
    PLAY = 2,
    NIVEL_COMPLETADO = 3,
    CARGANDO_NIVEL = 4,
    GAMEOVER = 5
};

// The level's game state, its finish flag and the library of shared effects. One per level
// scene, reached through Instancia.
class GameManager : public Component {
  public:
    // Gives null before a manager has run Awake, so callers test the result.
    static GameManager* Instancia() { return instancia_.get(); }

    bool llegoAlaMeta() const { return _llegoAlaMeta; }
    void SetLlegoAlaMeta(bool value) { _llegoAlaMeta = value; }
    Estado estado() const { return _estado; }
    bool cambioDeEstado() const { return _cambioDeEstado; }

    // Requests are neither merged nor cancelled: each starts its own routine, and the one whose
    // wait ends last decides the state.
    void CambiarEstado(Estado nuevoEstado, float retraso);
    TemplateRef GetHit() const;
    TemplateRef GetConfetti() const { return templateConfetti; }
    TemplateRef GetExplosion() const { return Explosion; }

    void Awake() override;
    void Start() override;
    void Update() override;

    int _nivelActual = 0;
    // Null until Start loads them, so GetHit called before then gives null.
    TemplateRef templateHit1 = nullptr;
    TemplateRef templateHit2 = nullptr;
    TemplateRef templateHit3 = nullptr;
    TemplateRef templateConfetti = nullptr;
    TemplateRef Explosion = nullptr;

  private:
    Routine RetrasoCambio(Estado nuevoEstado, float retraso);
    void TerminarEstado() {}
    void ComenzarEstado(Estado) {}

    static inline Ref<GameManager> instancia_;

    bool _cambioDeEstado = false;
    Estado _estado = Estado::MENU;
    // Update acts on it only in PLAY; set earlier, it takes effect once that state arrives.
    bool _llegoAlaMeta = false;
};
