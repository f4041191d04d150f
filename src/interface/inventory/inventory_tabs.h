#pragma once

#include <array>
#include <optional>

#include "framework/lifecycle/master_behaviour.h"
#include "interface/inventory/inventory_category.h"
#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class Inventory;
class InventoryList;
class MeshRenderer;

// The tab of one category. Its origin and those of its parts are at their top edges.
class InventoryTab final : public MasterBehaviour {
 public:
  InventoryList* List = nullptr;
  SceneObject* Shadow = nullptr;  // Shown while it is not selected.
  SceneObject* StretchingBackground = nullptr;
  SceneObject* Bottom = nullptr;
  MeshRenderer* Icon = nullptr;

  void PreInventorySetup(Inventory& inventory);
  void SetSelected(bool selected);
  void SetHeight(float height);
  Rect GetBounds() const;

 private:
  void Tick() override;

  float bottomHeight_ = 0;
  float originalBackgroundHeight_ = 0;
  bool selected_ = false;
};

// The column of tabs; only those with something in them show. Its object is turned half about y, so that its local
// +z is nearer and its local -x is tucked under the list.
class InventoryTabs final : public MasterBehaviour {
 public:
  std::array<InventoryTab*, kInventoryCategoryNames.size()> Tabs{};  // By category.

  // Before and after the lists are first filled.
  void PreInventorySetup(Inventory& inventory);
  void PostInventorySetup();

  void Layout();

  InventoryTab& GetTabForCategory(InventoryCategory category) const { return *Tabs[static_cast<size_t>(category)]; }
  InventoryList* GetListForSelectedTab() const { return selectedTab_ ? selectedTab_->List : nullptr; }
  Rect GetBounds() const;
  Rect GetCurrentListBounds() const;

 private:
  void Tick() override;

  InventoryTab* GetFirstTabWithContent() const;
  void SetSelectedTab(InventoryTab* tab, bool playSound);
  void SetupTabsPosition() const;
  void SetupTabHeight();

  std::optional<TouchReceiver> receiver_;
  std::shared_ptr<PanGesture> panGesture_;
  InventoryTab* selectedTab_ = nullptr;
  float tabHeight_ = 0;
};

}  // namespace kelmo
