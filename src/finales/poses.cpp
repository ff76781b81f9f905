/*
 * Settles which dance this object plays and passes its number to the animator.
 */
#include "finales/poses.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Random.h"
#include "platform/view/Animator.h"

void poses::Start() {
    // The upper bound is exclusive, hence the + 1: 0 or 13 draws from 1 to 11, while 12 is kept.
    if (pose <= 0 || pose > kPoseMaxima) pose = Random::Range(1, kPoseMaximaAlAzar + 1);
    gameObject().GetComponent<Animator>()->SetInteger("pose", pose);
}

namespace {

const bool registeredPoses = RegisterComponent<poses>("poses", [](auto& type) {
    type.template RequiresOnObject<Animator>("Animator");
    type.Optional("pose", &poses::pose);
});

}  // namespace
