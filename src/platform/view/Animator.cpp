/*
 * Registers the Animator component during static initialisation, with both parameter tables as
 * optional fields.
 */
#include "platform/view/Animator.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registeredAnimator = RegisterComponent<Animator>("Animator", [](auto& type) {
    type.Optional("bools", &Animator::bools);
    type.Optional("ints", &Animator::ints);
});

}  // namespace
