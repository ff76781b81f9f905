/*
 * Sorts a renderer into water, mud or plain from its mesh shape, its object's tag and, for planes
 * alone, its object's name, with the first match winning.
 */
#include "render/SurfaceKind.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/view/MeshRenderer.h"
#include "render/NameWords.h"

SurfaceLook SurfaceOf(const GameObject& object, const MeshRenderer& renderer) {
    if (renderer.shape != MeshShape::Plane && renderer.shape != MeshShape::Box) {
        return SurfaceLook::Plain;
    }
    const std::string tag = LowerCase(object.tag);
    if (tag == "water" || tag == "agua") return SurfaceLook::Water;
    if (tag == "mud") return SurfaceLook::Mud;
    if (renderer.shape != MeshShape::Plane) return SurfaceLook::Plain;
    const std::string name = LowerCase(object.name);
    // Water is tried before mud, so a plane named "mud pool" is water.
    if (HasAnyWord(name, {"water", "agua", "pool", "piscina"})) return SurfaceLook::Water;
    if (HasAnyWord(name, {"mud", "lodo", "barro"})) return SurfaceLook::Mud;
    return SurfaceLook::Plain;
}
