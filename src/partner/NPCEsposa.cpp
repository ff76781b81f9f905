#include "partner/NPCEsposa.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

void NPCEsposa::Awake() {
    _npcFollower = gameObject().GetComponent<PathFollower>();
    _npcFollower->SetFollow(false);
}

// Disabling the component does not stop the figure: only enabling is heard.
void NPCEsposa::OnEnable() {
    _npcFollower->SetFollow(true);
}

namespace {

const bool registeredNPCEsposa = RegisterComponent<NPCEsposa>(
    "NPCEsposa", [](auto& type) { type.template RequiresOnObject<PathFollower>("PathFollower"); });

}  // namespace
