#pragma once

#include <optional>

#include "engine/scene/template.h"
#include "interface/inventory/inventory_item.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class Inventory;
class MeshRenderer;

// The column of items of one tab. It scrolls with inertia; a tap selects an item and a sideways drag takes it out.
class InventoryList final : public MasterBehaviour {
 public:
  MeshRenderer* Background = nullptr;    // A strip whose texture repeats upwards. It is the touch area.
  SceneObject* ListTransform = nullptr;  // The items' parent; its height is the scroll position.
  Template<InventoryItem> ItemTemplate;  // Of jelly items or of object items, as the tab needs.

  void PreInventorySetup(Inventory& inventory);

  void AddInventoryItem(CompoundType type);
  void AddInventoryItem(JObjectType type);
  // The patterns that stay keep their places; new ones go to the end.
  void UpdatePatternedItems(std::vector<CompoundType> patterns);

  // An inactive list takes no touches, and hides at its next tick.
  void SetActive(bool active);

  bool HasContent() const { return !inventoryItems_.empty(); }

  // Empty while it is hidden.
  Rect Bounds() const;

 private:
  void Tick() override;

  void StretchBackground(float height);
  void Layout();
  void CreatePanTap();
  template <class Item, class Type>
  void AppendItem(Type type);
  void SetHidden(bool hidden);
  InventoryItem* InventoryItemAtPosition(Vector2 position) const;

  void BeginPan();
  void ContinuePan();
  void Coast();
  float Overshoot(float y) const;
  float OvershootForce(float y) const { return y - std::clamp(y, minListY_, maxListY_); }
  float ListY() const { return ListTransform->Position().y; }
  void SetListY(float y);

  Inventory* inventory_ = nullptr;
  std::vector<InventoryItem*> inventoryItems_;  // From the top.
  bool active_ = false;
  bool hidden_ = false;

  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<PanTapGesture> panTap_;  // Replaced whenever an item takes it.
  Handle<InventoryItem> scrollingItem_;    // Under the press.
  Vector2 scrollingItemOffset_;
  float panOffset_ = 0;

  float minListY_ = 0;
  float maxListY_ = 0;
  float lengthOfList_ = 0;  // What can be seen of it.
  float itemHeight_ = 0;
  float scrollSpeed_ = 0;  // Units a frame.
};

}  // namespace kelmo
