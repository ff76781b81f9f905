/*
 * Looks up the checkpoint for an obstacle's layer and tag in a table fixed at compile time.
 */
#include "player/CheckpointTable.h"

#include "core/Capas.h"
#include "core/Etiquetas.h"
#include "core/LayerTable.h"

namespace {

using Checkpoints = LayerTable<int>;

// The tag matters as well as the layer: Obstaculo with Primer gives 0 and with Tercer gives 2,
// while Obstaculo with Segundo has no row and so gives none.
constexpr Checkpoints::Row kRows[] = {
    {Capa::Obstaculo, Etiqueta::Primer, 0},           {Capa::Obstaculo, Etiqueta::Tercer, 2},
    {Capa::ObstaculoExplosion, Etiqueta::Segundo, 1}, {Capa::Obstaculo8, Etiqueta::Primer, 0},
    {Capa::Obstaculo8, Etiqueta::Segundo, 1},         {Capa::Obstaculo9, Etiqueta::Segundo, 1},
    {Capa::Obstaculo9, Etiqueta::Tercer, 2},          {Capa::Obstaculo15, Etiqueta::Primer, 0},
    {Capa::Obstaculo21, Etiqueta::Primer, 0},
};

constexpr Checkpoints kCheckpoints{kRows};

}  // namespace

std::optional<int> CheckpointFor(int layer, const std::string& tag) {
    return kCheckpoints.Find(layer, tag);
}
