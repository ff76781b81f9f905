/*
 * Once a frame the highest ranking enabled camera is picked, a blend is started if it is not the
 * one followed so far, and the view for the next frame is stored. Registered cameras are held by
 * reference, and freed ones are erased before the pick, so the loop can dereference every entry.
 */
#include "platform/view/CameraSystem.h"

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/view/VirtualCamera.h"

namespace {

float EaseInOut(float t) {
    return t * t * (3.0f - 2.0f * t);
}

bool Outranks(const VirtualCamera& a, const VirtualCamera& b) {
    if (a.priority.value() != b.priority.value()) return a.priority.value() > b.priority.value();
    return a.priority.writeOrder() > b.priority.writeOrder();
}

}  // namespace

void CameraSystem::Register(VirtualCamera& camera) {
    cameras_.emplace_back(&camera);
}

VirtualCamera* CameraSystem::PickLive() {
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [](const Ref<VirtualCamera>& camera) { return !camera; }),
                   cameras_.end());
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& camera : cameras_) {
        if (!camera->isActiveAndEnabled()) continue;
        if (best == nullptr || Outranks(*camera, *best)) best = camera.get();
    }
    return best;
}

void CameraSystem::EndOfFrame() {
    VirtualCamera* next = PickLive();
    if (next == nullptr) {
        // Forgetting the live camera makes the next pick count as a change, even if it is the same
        // camera, so it blends in from the held view.
        live_ = nullptr;
        return;
    }
    if (next != live_.get()) {
        // Nothing shown yet means nothing to blend from, hence the cut. A change in mid-blend
        // starts over from the mixed view on screen, so the picture does not jump.
        blending_ = shown_;
        blendFrom_ = view_;
        blendStart_ = Time::time;
        live_ = next;
    }
    const CameraView target = next->ComputeView();
    shown_ = true;
    if (!blending_) {
        view_ = target;
        return;
    }
    const double progress = (Time::time - blendStart_) / kBlendSeconds;
    // The same slack as every timed end, so a blend ends on the frame a 0.5 s wait would.
    if (progress >= 1.0 - 1e-6) {
        blending_ = false;
        view_ = target;
        return;
    }
    // At 0.125 s progress is 0.25, eased to 0.0625 x 2.5 = 0.15625. The target is computed anew
    // each frame, so the blend meets a moving camera where it is.
    view_ = CameraView::Blend(blendFrom_, target, EaseInOut(static_cast<float>(progress)));
}

void CameraSystem::Clear() {
    cameras_.clear();
    live_ = nullptr;
    view_ = CameraView{};
    shown_ = false;
    blending_ = false;
}
