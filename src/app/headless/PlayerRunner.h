#pragma once

class Engine;
class GameObject;

// The player's runner of the active scene: the object that carries the main-flow, the
// pose-flow or the bonus runner's component; none in a scene without a race (the boot scene).
GameObject* PlayerRunner(const Engine& engine);
