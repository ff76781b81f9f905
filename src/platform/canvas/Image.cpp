/*
 * Registers Image under its name so that its colour, sprite and fill can each be given or left
 * out.
 */
#include "platform/canvas/Image.h"

#include "platform/canvas/CanvasFieldCodecs.h"
#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredImage = RegisterComponent<Image>("Image", [](auto& type) {
    type.Optional("color", &Image::color);
    type.Optional("sprite", &Image::sprite);
    type.Optional("fillAmount", &Image::fillAmount);
});

}  // namespace
