#include "player/CheckpointTable.h"

#include "core/Capas.h"
#include "core/Etiquetas.h"

int CheckpointFor(int layer, const std::string& tag) {
    const bool primer = tag == Etiqueta::Primer;
    const bool segundo = tag == Etiqueta::Segundo;
    const bool tercer = tag == Etiqueta::Tercer;
    switch (layer) {
        case Capa::Obstaculo:
            return primer ? 0 : tercer ? 2 : -1;
        case Capa::ObstaculoExplosion:
            return segundo ? 1 : -1;
        case Capa::Obstaculo8:
            return primer ? 0 : segundo ? 1 : -1;
        case Capa::Obstaculo9:
            return segundo ? 1 : tercer ? 2 : -1;
        case Capa::Obstaculo15:
        case Capa::Obstaculo21:
            return primer ? 0 : -1;
        default:
            return -1;
    }
}
