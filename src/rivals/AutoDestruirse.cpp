/*
 * Destroys the object it sits on once kVida has passed after Start, through a delayed call.
 */
#include "rivals/AutoDestruirse.h"

#include "platform/scene/TypeBuilder.h"

namespace {

constexpr double kVida = 2.0;

}  // namespace

void AutoDestruirse::Start() {
    Invoke(&AutoDestruirse::Destruise, kVida);
}

void AutoDestruirse::Destruise() {
    Destroy(&gameObject());
}

namespace {

// Initialising this constant is what runs the registration.
const bool registeredAutoDestruirse = RegisterComponent<AutoDestruirse>(
    "AutoDestruirse", [](auto& type) { type.Operation("Destruise", &AutoDestruirse::Destruise); });

}  // namespace
