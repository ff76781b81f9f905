#pragma once

#include "render/ShapeInstance.h"

class GameObject;
class MeshRenderer;

// Which MeshRenderers are water or mud. A plane or box whose object is tagged "Water" (or
// "Agua", as the pool's water is) is water, one tagged "Mud" (the tag the mud volumes carry
// anyway) is mud. A plane also counts by its object's name: "water", "agua", "pool", "piscina"
// for water; "mud", "lodo", "barro" for mud. A white renderer takes the default water or mud
// colour, any other keeps its own.
SurfaceLook SurfaceOf(const GameObject& object, const MeshRenderer& renderer);
