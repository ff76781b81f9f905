#pragma once

class Animator;
class PathFollower;

// What both hold-to-run controls do with the finger in one frame: a press runs, a release
// stops, anything else leaves the runner as it is. A press also clears `respawned`.
void CorrerConElDedo(PathFollower& follower, Animator& animator, bool& respawned);
