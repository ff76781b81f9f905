#include "rivals/NPC.h"

#include "core/Capas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void NPC::Awake() {
    _animNPC = gameObject().GetComponent<Animator>();
    _npcFollower = gameObject().GetComponent<PathFollower>();
    if (_npcFollower) _npcFollower->SetFollow(false);
}

void NPC::OnEnable() {
    // One placed disabled waits in place until it is enabled.
    if (_npcFollower) _npcFollower->SetFollow(true);
    if (_animNPC) _animNPC->SetBool("Sentarse", true);
}

void NPC::OnTriggerEnter(Collider& other) {
    // The follow flag is left alone: a falling or rolling character keeps moving on its path.
    switch (other.gameObject().layer) {
        case Capa::CaidaNPC:
            if (_animNPC) _animNPC->SetBool("Caer", true);
            break;
        case Capa::QuitarNPC:
            gameObject().SetActive(false);
            break;
        case Capa::RodarNPC:
            if (_animNPC) _animNPC->SetBool("Rodar", true);
            break;
        default:
            break;
    }
}

namespace {

const bool registeredNPC = RegisterComponent<NPC>("NPC", [](auto& type) {
    type.template RequiresOnObject<Animator>("Animator");
    type.template RequiresOnObject<PathFollower>("PathFollower");
});

}  // namespace
