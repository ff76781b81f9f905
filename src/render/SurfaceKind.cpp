#include "render/SurfaceKind.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/view/MeshRenderer.h"

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

SurfaceLook SurfaceOf(const GameObject& object, const MeshRenderer& renderer) {
    if (renderer.shape != MeshShape::Plane && renderer.shape != MeshShape::Box) {
        return SurfaceLook::Plain;
    }
    const std::string tag = Lowered(object.tag);
    if (tag == "water" || tag == "agua") return SurfaceLook::Water;
    if (tag == "mud") return SurfaceLook::Mud;
    if (renderer.shape != MeshShape::Plane) return SurfaceLook::Plain;
    const std::string name = Lowered(object.name);
    if (Contains(name, {"water", "agua", "pool", "piscina"})) return SurfaceLook::Water;
    if (Contains(name, {"mud", "lodo", "barro"})) return SurfaceLook::Mud;
    return SurfaceLook::Plain;
}
