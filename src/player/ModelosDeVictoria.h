#pragma once

#include <vector>

#include "platform/scene/GameObject.h"

// At a won finish the running couple (entry 0) gives way to the objects of entries 1 and 2.
void MostrarModelosDeVictoria(const std::vector<Ref<GameObject>>& modelos);
