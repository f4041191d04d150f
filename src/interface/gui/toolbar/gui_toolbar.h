#pragma once

#include <functional>

#include "characters/objects/jobject_type.h"
#include "engine/math/rect.h"
#include "framework/values/compound_type.h"
#include "interface/gui/hide_lerp.h"

namespace kelmo {

class GuiItem;
class GuiScrollBall;
class Inventory;
class InventoryToggleItem;
class MeshRenderer;

// The plate under the scroll ball.
class ToolbarBackgroundPlate final : public MasterBehaviour {
 public:
  kelmo::HideLerp HideLerp;

 private:
  void Init() override { AddSubComponent(HideLerp); }
};

// The bar along the bottom of the game screen: items at both ends and the scroll ball between them. One item is
// always selected; the default item takes over when no other wants to.
class GuiToolbar final : public MasterBehaviour {
 public:
  std::vector<GuiItem*> LeftItems;  // Both lists run from their edge inwards.
  std::vector<GuiItem*> RightItems;
  GuiScrollBall* ScrollBall = nullptr;
  ToolbarBackgroundPlate* BackgroundPlate = nullptr;
  MeshRenderer* ActiveMarker = nullptr;
  kelmo::Inventory* Inventory = nullptr;
  InventoryToggleItem* InventoryToggle = nullptr;
  GuiItem* DefualtItem = nullptr;

  // Null selects the default item, afresh if it is selected already.
  void SelectItem(GuiItem* next);
  void SelectDefaultItem() { SelectItem(DefualtItem); }
  void DeselectItem() { SelectItem(nullptr); }
  void DeselectItem(const GuiItem* item);  // Only if it is the selected one.
  void ItemDeselected(const GuiItem* item) { DeselectItem(item); }
  void ToggleItemSelected(GuiItem* item) { SelectItem(IsItemSelected(item) ? nullptr : item); }
  bool IsItemSelected(const GuiItem* item) const { return item == selectedItem_; }
  // Calls back when the selected item has put away what it had open.
  void DeselectWithCompletion(std::function<void()> completion);
  GuiItem* SelectedItem() const { return selectedItem_; }
  CompoundType GetSelectedCompoundType() const;
  JObjectType GetSelectedObjectType() const;

  // Whether its items take touches.
  bool Active() const { return active_; }
  void SetActive(bool active);

  void SetHidden(bool hidden, bool animated, bool hideScrollBall);
  void SetLeftSideHidden(bool hidden, bool animated);  // With the ball and its plate.
  void SetRightSideHidden(bool hidden, bool animated);

  // The inventory counts as part of the toolbar.
  bool HitTest(Vector2 guiCameraPosition) const;
  const Rect& RightBounds() const { return rightBounds_; }

 private:
  void Setup() override;
  void LateSetup() override;
  void Tick() override;

  Vector3 HiddenOffset() const;
  void LayoutItems();
  float LayoutRow(const std::vector<GuiItem*>& items, float edge, float direction, float inset);
  void LayoutScrollBall(float left, float right);

  Rect leftBounds_;
  Rect rightBounds_;
  Rect backgroundBounds_;
  GuiItem* selectedItem_ = nullptr;
  Vector3 originalPosition_;
  Vector3 targetPosition_;
  bool active_ = true;
};

}  // namespace kelmo
