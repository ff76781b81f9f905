#pragma once

// Every running tween of the scene, advanced in step 7 of a frame in the order they started.
class TweenSystem {
public:
    void Advance();
    // A scene load ends every tween of the old scene.
    void Clear();
};
