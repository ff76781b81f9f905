#pragma once

// Picks the live virtual camera and computes the view at the end of every frame.
class CameraSystem {
public:
    void EndOfFrame();
    void Clear();
};
