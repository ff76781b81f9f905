/*
 * Destroys the object behind any collider that enters, without checking its layer or tag.
 */
#include "rivals/DESTROYER.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void DESTROYER::OnTriggerEnter(Collider& other) {
    Destroy(&other.gameObject());
}

namespace {

const bool registeredDESTROYER = RegisterComponent<DESTROYER>("DESTROYER", [](auto&) {});

}  // namespace
