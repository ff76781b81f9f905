/*
 * Registers the button's wired call and its switch, both of which a level may leave out.
 */
#include "platform/canvas/Button.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredButton = RegisterComponent<Button>("Button", [](auto& type) {
    type.Optional("onClick", &Button::onClick);
    type.Optional("interactable", &Button::interactable);
});

}  // namespace
