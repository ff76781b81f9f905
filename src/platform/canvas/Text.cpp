/*
 * Registers Text under its name with every field optional, so a label left bare keeps the defaults
 * of its members.
 */
#include "platform/canvas/Text.h"

#include "platform/canvas/CanvasFieldCodecs.h"
#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredText = RegisterComponent<Text>("Text", [](auto& type) {
    type.Optional("text", &Text::text);
    type.Optional("fontSize", &Text::fontSize).Positive();
    type.Optional("alignment", &Text::alignment);
    type.Optional("color", &Text::color);
});

}  // namespace
