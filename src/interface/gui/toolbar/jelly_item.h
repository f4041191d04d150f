#pragma once

#include "interface/gui/toolbar/gui_item.h"
#include "interface/gui/toolbar/gui_jelly.h"
#include "interface/touch/fake_touch.h"
#include "interface/touch/pan_gesture.h"

namespace kelmo {

// One of the kinds that are always on the toolbar. A press selects it; a drag takes a jelly of it into the world.
class JellyItem final : public GuiItem {
 public:
  explicit JellyItem(JellyType type) : jelly_(kFreshJellyStart) { jelly_.SetType(CompoundType(type)); }

  CompoundType GetCompoundType() const override { return jelly_.Type(); }
  // The one on the item, or in a finger on its way out.
  kelmo::JellyGroupController& JellyGroupController() { return jelly_.Group(); }

 private:
  // Where the jelly that replaces one dropped into the world starts: below the item.
  static constexpr Vector2 kFreshJellyStart{0, -2};

  void Setup() override;
  void Tick() override;

  void Select();

  GuiJelly jelly_;
  std::shared_ptr<PanGesture> pan_;
};

// A scripted drag of a toolbar jelly to a point of the world.
struct JellyDrag {
  const kelmo::JellyItem* JellyItem = nullptr;
  Vector2 EndWorldPosition;
  float Duration = 0;
  float Delay = 0;
  Curve XCurve;
  Curve YCurve;

  float TotalDuration() const { return Delay + Duration; }
  // Its delay counts from now.
  FakeTouch CreateFakeTouch() const;
};

}  // namespace kelmo
