/*
 * Switches path following and the running animation together, so the runner's movement and its
 * pose change in the same frame.
 */
#include "player/CorrerConElDedo.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/services/Debug.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

void CorrerConElDedo(PathFollower& follower, Animator& animator, bool& respawned) {
    if (Input::GetTouchDown()) {
        // Ends the wait that follows a respawn; Jugador ignores contacts while its movement script
        // has this flag set.
        respawned = false;
        follower.SetFollow(true);
        animator.SetBool("Correr", true);
        Debug::Log(std::string("El valor de correr es: ") +
                   (animator.GetBool("Correr") ? "True" : "False"));
    } else if (Input::GetTouchUp()) {
        follower.SetFollow(false);
        animator.SetBool("Correr", false);
    }
}
