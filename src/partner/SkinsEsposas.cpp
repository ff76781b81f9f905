/*
 * Shows the stored skin on waking, then steps to the next one at each skin selection, stores it
 * and tells the listeners.
 */
#include "partner/SkinsEsposas.h"

#include "flow/CheckBoton.h"
#include "partner/SkinActual.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"

void SkinsEsposas::Awake() {
    // Only switches the stored skin on; the other two keep the state the scene gave them.
    Skins[static_cast<std::size_t>(SkinActual(skinsSeleccionada))]->SetActive(true);
}

void SkinsEsposas::OnEnable() {
    Listen(CheckBoton::onSeleccionSkin, &SkinsEsposas::CambiarSkins);
}

void SkinsEsposas::CambiarSkins() {
    const int skin = SkinActual(skinsSeleccionada);
    // Steps 0, 1, 2 and back to 0: from 2, 3 < 3 fails.
    const int siguiente = skin + 1 < 3 ? skin + 1 : 0;
    for (int i = 0; i < 3; ++i) {
        if (i == siguiente) {
            Skins[static_cast<std::size_t>(i)]->SetActive(true);
            Prefs::SetInt(skinsSeleccionada, siguiente);
        } else {
            Skins[static_cast<std::size_t>(i)]->SetActive(false);
        }
    }
    // Raised after the index is stored, because PopUpNovias reads it back from the store when it
    // hears this.
    skinActualizada.Raise();
    Debug::Log(siguiente);
}

namespace {

const bool registeredSkinsEsposas = RegisterComponent<SkinsEsposas>(
    "SkinsEsposas", [](auto& type) { type.Required("Skins", &SkinsEsposas::Skins).MinLength(3); });

}  // namespace
