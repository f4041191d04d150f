/*
 * Eases the photo frame's scale towards its resting size, or 1.2 times that while hidden, and sets
 * its colour.
 */
#include "sharing/photo_capture/photo_frame_controller.h"

#include "engine/graphics/material.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr float kHiddenScale = 1.2f;

}  // namespace

void PhotoFrameController::SetFrameColor(const Color& color) const { frameMaterial_->SetColor(color); }

Vector3 PhotoFrameController::TargetScale() const { return hidden_ ? orgScale_ * kHiddenScale : orgScale_; }

void PhotoFrameController::Init() {
  // Must be read before TargetScale, which builds on it; the frame then starts at its target
  // without easing.
  orgScale_ = Object().LocalScale();
  Object().SetLocalScale(TargetScale());
}

void PhotoFrameController::Tick() {
  Object().SetLocalScale(Lerp(Object().LocalScale(), TargetScale(), 20 * Time::Delta()));
}

}  // namespace kelmo
