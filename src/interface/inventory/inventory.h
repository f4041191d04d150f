#pragma once

#include "characters/objects/jobject_type.h"
#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/compound_type.h"
#include "interface/inventory/inventory_category.h"

namespace kelmo {

class InventoryItem;
class InventoryList;
class InventoryTabs;

// The panel that slides in from the right with all that the player has unlocked, and the item she has picked in it.
class Inventory final : public MasterBehaviour {
 public:
  SceneObject* ActiveMarker = nullptr;
  kelmo::InventoryTabs* InventoryTabs = nullptr;
  float ActiveX = 0;  // The panel's x when open, and when shut.
  float InactiveX = 0;

  bool IsActive() const { return active_; }
  void SetActive(bool active, bool immediate);

  void SetSelectedInventoryItem(InventoryItem* item, bool selectByDragging);
  // Of the selected item.
  CompoundType GetCompoundType() const;
  JObjectType GetObjectType() const;

  // What the game has no blueprint for is reported and not shown.
  void AddInventoryItem(JellyType type);
  void AddInventoryItem(JObjectType type);
  void UpdatePatternedItems(std::vector<CompoundType> patterns);

  bool HitTest(Vector2 guiCameraPosition) const;

 private:
  void LateSetup() override;
  void Tick() override;

  InventoryList& ListFor(InventoryCategory category) const;
  void SetHidden(bool hidden);

  Handle<InventoryItem> selectedInventoryItem_;
  Vector3 targetPosition_;
  bool active_ = false;
  bool hidden_ = false;  // It has arrived shut.
};

}  // namespace kelmo
