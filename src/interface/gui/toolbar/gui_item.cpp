/*
 * Gives a toolbar item its touch area, its switch for touches and a plain way to close.
 */
#include "interface/gui/toolbar/gui_item.h"

#include "engine/graphics/mesh_renderer.h"
#include "interface/gui/gui_manager.h"
#include "world/jellies.h"

namespace kelmo {

void GuiItem::Init() { AddSubComponent(HideLerp); }

void GuiItem::Setup() {
  // Measured once and moved to the item's position at each hit test, so the touch area follows an
  // item that slides.
  sphere_ = Sphere::BoundingSphereForObject(Object());
  touchReceiver_.emplace(TouchPriority::GUI, [this](const TiTouch& touch) {
    return Object().IsActive() &&
           touch.HitTest(sphere_.Translate(Object().Position()), &Jellies::GuiManager().Camera());
  });
}

// Setup must have run, since it makes the receiver.
void GuiItem::SetActive(bool active) {
  if (active)
    touchReceiver_->Enable();
  else
    touchReceiver_->Disable();
}

void GuiItem::CloseWithCompletion(std::function<void()> completion) {
  SetSelected(false);
  // Nothing is open here, so the callback runs before this returns.
  if (completion) completion();
}

Bounds GuiItem::Bounds() const { return TotalBounds(Object(), true); }

}  // namespace kelmo
