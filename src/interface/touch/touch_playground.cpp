/*
 * Three trial targets each lay a receiver over their own hit shape in Setup and hang gestures on
 * it, then read those gestures in Tick to change their own scale, colour, position or angle. Setup
 * has to run before Tick, as the gesture pointers are empty until then.
 */
#include "interface/touch/touch_playground.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/hit_shape.h"
#include "engine/scene/time.h"

namespace kelmo {

TouchReceiver& TestTarget::StartReceiving() {
  const HitShape* shape = Object().Get<HitShape>();
  // The condition keeps the bare pointer, so the hit shape must outlive the receiver.
  return touchReceiver_.emplace(TouchPriority::WORLD, [shape](const TiTouch& touch) { return touch.HitTest(*shape); });
}

void TestButton::Setup() { button_ = StartReceiving().AddGesture<ButtonGesture>(); }

void TestButton::Tick() {
  // Goes part of the way each frame: with a delta of 0.02 the factor is 0.2, so a press first
  // takes the scale from 1 to 1.04.
  Object().SetLocalScale(Lerp(Object().LocalScale().x, button_->PullIsPressed() ? 1.2f : 1, 10 * Time::Delta()));
}

void TestObject::Setup() {
  TouchReceiver& receiver = StartReceiving();
  tap_ = receiver.AddGesture<TapGesture>();
  pan_ = receiver.AddGesture<PanGesture>([](const TiTouch& touch) { return Vector2(touch.PositionsAtDepth(0)); },
                                         [this] { return Vector2(Object().Position()); });
}

void TestObject::Tick() {
  Object().Get<MeshRenderer>()->OwnMaterial().SetColor(Rgb(tap_->PullTap() ? 0x0000FF : 0x808080));
  if (pan_->PullIsPanning()) Object().SetPosition({pan_->PullPanPositions(), 0});
}

void TestPinch::Setup() { pinch_ = StartReceiving().AddGesture<PinchGesture>(); }

void TestPinch::Tick() {
  if (!pinch_->PullIsPinshing()) return;
  // Two fingers on one spot would leave nothing to touch.
  Object().SetLocalScale(std::max(pinch_->PullDistance() / 100, 0.1f));
  Object().SetLocalEuler({0, 0, pinch_->PullAngle()});
}

}  // namespace kelmo
