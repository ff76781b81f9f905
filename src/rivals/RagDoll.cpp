/*
 * Adds up frame time and switches the animator off once it passes a limit; the limit is drawn in
 * Start, which overwrites any earlier value of `time`.
 */
#include "rivals/RagDoll.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Random.h"

void RagDoll::Awake() {
    _anim = gameObject().GetComponent<Animator>();
}

void RagDoll::Start() {
    time = Random::Range(1.0f, 4.0f);
}

void RagDoll::Update() {
    counter += Time::deltaTime;
    if (counter > time && _anim) _anim->SetEnabled(false);
}

namespace {

const bool registeredRagDoll = RegisterComponent<RagDoll>(
    "RagDoll", [](auto& type) { type.template RequiresOnObject<Animator>("Animator"); });

}  // namespace
