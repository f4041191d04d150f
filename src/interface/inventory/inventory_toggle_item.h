#pragma once

#include "interface/gui/toolbar/gui_item.h"
#include "interface/touch/pan_gesture.h"

namespace kelmo {

class Inventory;
class InventoryItem;
class InventoryJellyItem;
class InventoryObjectItem;

// The toolbar item that opens and shuts the inventory. While that is shut it stands for the item picked there.
class InventoryToggleItem final : public GuiItem {
 public:
  SceneObject* PlusTransform = nullptr;
  SceneObject* FlipButtonTransform = nullptr;  // Unturned when open, half turned about y when shut.
  SceneObject* SelectionMissingIcon = nullptr;
  SceneObject* BackgroundPlate_Object = nullptr;
  SceneObject* BackgroundPlate_Block = nullptr;
  InventoryJellyItem* JellyItem = nullptr;
  InventoryObjectItem* ObjectItem = nullptr;

  void SetInventoryOpen(bool open);
  void PlayNewItemEffect() const;

  void SetSelected(bool selected) override;
  void CloseWithCompletion(std::function<void()> completion) override;
  CompoundType GetCompoundType() const override;
  JObjectType GetObjectType() const override;

 private:
  void Setup() override;
  void Tick() override;

  Inventory& GetInventory() const;
  void Animate();
  void FinishAnimation();
  void UpdateSelectedIcon();

  std::shared_ptr<PanGesture> button_;
  InventoryItem* selectedIcon_ = nullptr;
  std::function<void()> deselectCompletion_;
  Quaternion startRotation_;
  float startScale_ = 1;
  float selectionChangedTime_ = 0;
  bool animatingInventory_ = false;
  bool inventoryOpen_ = false;
};

}  // namespace kelmo
