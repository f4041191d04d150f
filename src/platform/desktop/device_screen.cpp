/*
 * Gives the device's screens their shared view, parts and finger handling, measured in units of a
 * view 14 wide. A screen registers its buttons and its scrollable content; DeviceLayer then feeds
 * touches to Follow(), which holds one press from start to end and decides whether it becomes a
 * scroll, a button's action or a tap. OnUpdate() animates the rest: the content's glide and the
 * buttons' swelling.
 */
#include "platform/desktop/device_screen.h"

#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "engine/scene/time.h"
#include "platform/desktop/device_layer.h"

namespace kelmo {
namespace {

constexpr float kButtonInset = 0.7f;
constexpr float kButtonDepth = 1;
constexpr float kBackdropDepth = 10;
constexpr float kSwell = 0.1f;  // In units, so that a wide button grows no more than a round one.
constexpr float kSwellSpeed = 20;
constexpr float kScrollThreshold = 0.2f;
// The share of the glide that each update keeps: after ten updates about 0.48 of it is left.
constexpr float kGlideKept = 0.93f;
constexpr float kWheelNotch = 0.9f;

}  // namespace

Rect DeviceScreen::View() { return Rect::Around({}, {kWidth, kWidth / Screen::Aspect()}); }

// One scale serves both axes, because View() takes its height from the aspect: 1400 pixels across
// give 100 per unit.
float DeviceScreen::PixelsPerUnit() { return Screen::Size().x / kWidth; }

DeviceLayer& DeviceScreen::Device() const { return *Object().GetInParents<DeviceLayer>(); }

void DeviceScreen::Close() {
  // Marked first, so that a second Close(), even one from OnClosed(), does nothing, and
  // DeviceLayer::Front() has already let go of this screen when OnClosed() runs.
  if (std::exchange(closed_, true)) return;
  Object().SetActive(false);
  Object().Destroy();
  OnClosed();
}

SceneObject& DeviceScreen::AddBackdrop(const Color& color) {
  SceneObject& backdrop = Object().AddChild("Backdrop", kBackdropDepth * kForward);
  backdrop.SetLocalScale({View().Size(), 1});
  backdrop.Add<MeshRenderer>(Mesh::Quad(), Material::Card(nullptr, color));
  return backdrop;
}

SceneObject& DeviceScreen::AddRoundButton(std::string name, std::string_view model, std::string_view icon,
                                          Vector2 position, std::function<void()> action) {
  SceneObject& button = Object().AddChild(std::move(name), {position, kButtonDepth});
  Models::BuildPart("interface/button", "Plate", button);
  Models::BuildPart(model, icon, button).SetLocalPosition(-0.1f * kForward);
  MakeButton(button, std::move(action));
  return button;
}

SceneObject& DeviceScreen::AddCloseButton() {
  return AddRoundButton("CloseButton", "interface/icons", "Close", View().Max() - kButtonInset, [this] { Close(); });
}

// The scale at this moment becomes the one the button rests at, so set it before. Adding to or
// erasing from the list can move its entries, which ends the life of a pointer from ButtonAt().
void DeviceScreen::MakeButton(SceneObject& object, std::function<void()> action) {
  std::erase_if(buttons_, [](const Button& button) { return !button.object; });
  buttons_.push_back({&object, object.LocalScale(), std::move(action)});
}

void DeviceScreen::MakeScrollable(SceneObject& content, float overflow) {
  content_ = &content;
  // Content that fits its view may give a negative overflow; at 0 a drag never turns into a
  // scroll.
  overflow_ = std::max(overflow, 0.f);
  glide_ = 0;
}

const DeviceScreen::Button* DeviceScreen::ButtonAt(Vector2 point) const {
  const Button* nearest = nullptr;
  for (const Button& button : buttons_) {
    if (!button.object || !button.object->IsActive() || !TotalBounds(*button.object).ToRect().Contains(point)) continue;
    // The smallest z is nearest to the camera; at equal depth the button made first wins.
    if (!nearest || button.object->Position().z < nearest->object->Position().z) nearest = &button;
  }
  return nearest;
}

void DeviceScreen::Follow(const Touch& touch) {
  const Vector2 point = ToUnits(touch.position);
  if (!press_ && touch.phase == TouchPhase::Began) {
    const Button* button = ButtonAt(point);
    // A press beside the buttons is kept too, since it may still become a scroll or a tap.
    press_ = Press{touch.fingerId, point, point, button ? button->object : nullptr};
    glide_ = 0;
  }
  if (!press_ || press_->fingerId != touch.fingerId) return;

  // Once a finger has moved more than 0.2 units up or down from its start, the press is a scroll
  // until it ends, even if the finger comes back, and its button no longer acts.
  if (overflow_ > 0 && std::abs(point.y - press_->start.y) > kScrollThreshold) {
    press_->scrolls = true;
    press_->button = nullptr;
  }
  if (touch.IsOver()) {
    // The press is cleared before Release(), so an action finds none under way. A touch that is
    // over without having Ended triggers nothing.
    const Press ended = *std::exchange(press_, std::nullopt);
    if (touch.phase == TouchPhase::Ended && !ended.scrolls) Release(ended, point);
    return;
  }
  // The last step is remembered as the glide, with which OnUpdate() carries on after the finger
  // lifts.
  if (press_->scrolls) ScrollBy(glide_ = point.y - press_->last.y);
  press_->last = point;
}

void DeviceScreen::Release(const Press& press, Vector2 point) {
  if (!press.button) return OnTap(point);
  const Button* button = ButtonAt(point);
  // A finger that slid off its button does nothing, and does not count as a tap either.
  if (!button || button->object != press.button) return;
  Device().Play("DeviceTap");
  // A copy, because it may add buttons.
  std::function(button->action)();
}

void DeviceScreen::ScrollBy(float distance) {
  if (!content_) return;
  Vector3 position = content_->LocalPosition();
  position.y = std::clamp(position.y + distance, 0.f, overflow_);
  content_->SetLocalPosition(position);
}

void DeviceScreen::OnUpdate() {
  // While a finger is down, neither glide nor wheel moves the content. A wheel value of -1 lifts
  // it by 0.9 units.
  if (!press_) ScrollBy((glide_ *= kGlideKept) - Input::Wheel() * kWheelNotch);
  for (const auto& [object, restScale, action] : buttons_) {
    if (!object) continue;
    Vector3 target = restScale;
    // A button 4 units wide aims at 1.025 times its size, which adds 0.1 units; below 1 unit the
    // factor stays at 1.1.
    if (press_ && press_->button == object) target *= 1 + kSwell / std::max(TotalBounds(*object).Size().x, 1.f);
    object->SetLocalScale(Lerp(object->LocalScale(), target, kSwellSpeed * Time::Delta()));
  }
}

}  // namespace kelmo
