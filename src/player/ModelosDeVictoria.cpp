/*
 * Switches at most three entries; short lists and null references are simply skipped.
 */
#include "player/ModelosDeVictoria.h"

void MostrarModelosDeVictoria(const std::vector<Ref<GameObject>>& modelos) {
    for (std::size_t i = 0; i < modelos.size() && i < 3; ++i) {
        if (GameObject* modelo = modelos[i].get()) modelo->SetActive(i != 0);
    }
}
