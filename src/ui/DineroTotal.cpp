/*
 * Writes the level's money into the Text on the same object once, at Start: 50 reads "+ 50", and
 * later changes are not picked up.
 */
#include "ui/DineroTotal.h"

#include <string>

#include "core/ValoresEstaticos.h"
#include "platform/canvas/Text.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void DineroTotal::Start() {
    gameObject().GetComponent<Text>()->text =
        "+ " + std::to_string(ValoresEstaticos::DineroEnElNivel);
}

namespace {

const bool registeredDineroTotal = RegisterComponent<DineroTotal>(
    "DineroTotal", [](auto& type) { type.template RequiresOnObject<Text>("Text"); });

}  // namespace
