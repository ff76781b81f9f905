#pragma once

#include <vector>

#include "platform/scene/Object.h"
#include "platform/view/CameraView.h"

class VirtualCamera;

// Picks the live virtual camera and computes the view at the end of every frame, so everything
// that runs during a frame (Update, the UI pinned to the world) sees the previous frame's view.
// A change of live camera blends from the view shown at that moment to the new camera over
// kBlendSeconds, eased in and out; the first camera after a scene load cuts in.
class CameraSystem {
  public:
    static constexpr double kBlendSeconds = 0.5;

    void EndOfFrame();
    void Clear();

    // Every virtual camera from its Awake; freed ones drop out by themselves.
    void Register(VirtualCamera& camera);

    // The camera the view follows; none before the first pick or while no camera is enabled
    // (the view then holds where it was).
    VirtualCamera* live() const { return live_.get(); }
    const CameraView& view() const { return view_; }
    bool blending() const { return blending_; }

  private:
    VirtualCamera* PickLive();

    std::vector<Ref<VirtualCamera>> cameras_;
    Ref<VirtualCamera> live_;
    CameraView view_;
    bool shown_ = false;
    bool blending_ = false;
    CameraView blendFrom_;
    double blendStart_ = 0.0;
};
