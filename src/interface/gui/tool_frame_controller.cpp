/*
 * Shows and hides the frame by its scale: it grows past the screen's edges to hide and eases back
 * to its built size to show. Show and Hide set a flag that Tick follows.
 */
#include "interface/gui/tool_frame_controller.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr float kHiddenScale = 1.05f;  // Takes the frame past the screen's edges.
constexpr float kPatternSpeed = -0.8f;

}  // namespace

void ToolFrameController::Init() {
  AddSubComponent(Positioner);
  orgScale_ = Object().LocalScale();
  hideScale_ = orgScale_ * kHiddenScale;
  Object().SetLocalScale(hideScale_);
}

void ToolFrameController::Setup() { InnerFrame->SetMaterial(PaintMaterial); }

void ToolFrameController::Tick() {
  Object().SetLocalScale(Lerp(Object().LocalScale(), hidden_ ? hideScale_ : orgScale_, 20 * Time::Delta()));
  // The scaling above goes on while hidden, so that the frame can leave; the pattern stops at
  // once.
  if (hidden_) return;
  // After 2 seconds the product is -1.6, which wraps to 0.4.
  const float offset = Repeat(kPatternSpeed * Time::Now(), 1);
  InnerFrame->SharedMaterial()->SetVector("_TilingAndOffset", {1, 1, offset, offset});
}

void ToolFrameController::SetLook(std::shared_ptr<Material> pattern, const Color& frameColor) {
  InnerFrame->SetMaterial(std::move(pattern));
  OuterFrame->OwnMaterial().SetColor(frameColor);
}

}  // namespace kelmo
