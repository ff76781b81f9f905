/*
 * Lets level files set a mesh renderer's shape, colour and size, none of them required.
 */
#include "platform/view/MeshRenderer.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredMeshRenderer = RegisterComponent<MeshRenderer>("MeshRenderer", [](auto& type) {
    type.Optional("shape", &MeshRenderer::shape);
    type.Optional("color", &MeshRenderer::color);
    type.Optional("size", &MeshRenderer::size);
});

}  // namespace
