/*
 * Scrolls a column of items and decides whether a touch is a tap, a scroll or a drag out of the
 * list. PreInventorySetup has to come first, as it measures the item height and the scroll range
 * that Layout uses, and creates the gesture. Tick then reads that gesture: a press is recorded by
 * BeginPan, movement goes to ContinuePan, and without a pan the list coasts on the speed that is
 * left. The height of ListTransform is the scroll position they all share.
 */
#include "interface/inventory/inventory_list.h"

#include <algorithm>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/lifecycle/root.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory.h"
#include "interface/world_input/world_input_manager.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kBackgroundDepth = 4;
constexpr float kItemDepth = -2;
constexpr float kTapDuration = 1;

Vector2 GuiPoint(Vector2 screenPoint) { return Jellies::GuiManager().Camera().ScreenToWorld(screenPoint); }

// Well to the left, or more sideways than up or down.
bool IsDragOut(Vector2 drag) {
  // A drag of (0.4, 0.5) counts, since 0.56 exceeds 0.5 and it is long enough; (0.4, 0.6) scrolls
  // instead. Anything beyond 0.5 to the left counts however steep it is.
  return drag.x < -0.5f || (std::abs(drag.x) * 1.4f > std::abs(drag.y) && LengthSquared(drag) > 0.1f);
}

}  // namespace

void InventoryList::PreInventorySetup(Inventory& inventory) {
  inventory_ = &inventory;
  const Rect view = GUICamera::Instance()->GetFrustum();
  StretchBackground(view.height);

  // Made only to be measured, so that the height is known before the list has items.
  InventoryItem& sample = ItemTemplate.Instantiate();
  itemHeight_ = sample.Bounds().Size().y;
  sample.Object().DestroyNow();

  lengthOfList_ = view.height - Jellies::GuiManager().Toolbar->RightBounds().height;
  // Puts the first item flush with the top: with the top at 5 and items 1 high the list sits at 4,
  // and Layout centres the first item at 4.5.
  minListY_ = maxListY_ = view.YMax() - itemHeight_;
  SetListY(minListY_);

  touchReceiver_.emplace(TouchPriority::INVENTORY, [this](const TiTouch& touch) {
    return active_ && touch.HitTest(TotalBounds(Background->Object()), &Jellies::GuiManager().Camera());
  });
  CreatePanTap();
}

void InventoryList::StretchBackground(float height) {
  SceneObject& strip = Background->Object();
  const Vector3 size = Background->WorldBounds().Size();
  // Scale and tiling grow together, so the texture repeats instead of stretching: a view 10 high
  // over a strip of 2.5 gives 4 repeats.
  const float repeats = height / size.y;
  strip.SetLocalScale({1, repeats, 1});
  strip.SetPosition({strip.Position().x, 0, kBackgroundDepth});
  Background->OwnMaterial().SetVector("_TilingAndOffset", {1, repeats, 0, 0});
  // A second strip fills the gap that a notch leaves to the right.
  strip.AddChild("Continuation", size.x * kRight)
      .Add<MeshRenderer>(Background->GetMesh(), Background->SharedMaterial());
}

void InventoryList::CreatePanTap() {
  // A gesture that an item has taken stays alive through the item's shared pointer, while the list
  // gets a new one for the next touch.
  if (panTap_) panTap_->Retire();
  panTap_ = touchReceiver_->AddGesture<PanTapGesture>(kTapDuration, WorldPointOf);
}

template <class Item, class Type>
void InventoryList::AppendItem(Type type) {
  // Throws std::bad_cast if the template makes the other kind of item, so a list can hold only the
  // kind its template was set for.
  auto& item = dynamic_cast<Item&>(ItemTemplate.InstantiateUnder(*ListTransform));
  Root::SetUpNow(item);
  item.Object().SetEuler({0, 180, 0});
  item.SetType(type);
  item.SetHidden(hidden_);
  inventoryItems_.push_back(&item);
  Layout();
}

void InventoryList::AddInventoryItem(CompoundType type) { AppendItem<InventoryJellyItem>(type); }

void InventoryList::AddInventoryItem(JObjectType type) { AppendItem<InventoryObjectItem>(type); }

void InventoryList::UpdatePatternedItems(std::vector<CompoundType> patterns) {
  std::erase_if(inventoryItems_, [&](InventoryItem* item) {
    const CompoundType type = item->GetCompoundType();
    // Erasing the patterns that already have an item leaves just the new ones for the loop at the
    // end. With items A, B, C and patterns B, C, D, A goes and D is appended.
    if (std::erase(patterns, type) > 0) return false;
    if (inventory_->GetCompoundType() == type) inventory_->SetSelectedInventoryItem(nullptr, false);
    dynamic_cast<InventoryJellyItem&>(*item).Deinit();
    return true;
  });
  // Closes the gaps even when no new pattern follows.
  Layout();
  for (const CompoundType pattern : patterns) AddInventoryItem(pattern);
}

void InventoryList::Layout() {
  float length = 0;
  for (InventoryItem* item : inventoryItems_) {
    item->SetLocalPosition({0, itemHeight_ / 2 - length, kItemDepth});
    length += itemHeight_;
  }
  // With 12 units of items and 8 visible the list can rise by 4; if they all fit, it cannot
  // scroll.
  maxListY_ = minListY_ + std::max(length - lengthOfList_, 0.f);
}

void InventoryList::SetActive(bool active) {
  active_ = active;
  if (active) SetHidden(false);
}

void InventoryList::SetHidden(bool hidden) {
  hidden_ = hidden;
  Background->Object().SetActive(!hidden);
  for (InventoryItem* item : inventoryItems_) item->SetHidden(hidden);
}

Rect InventoryList::Bounds() const { return TotalBounds(Background->Object()).ToRect(); }

InventoryItem* InventoryList::InventoryItemAtPosition(Vector2 position) const {
  for (InventoryItem* item : inventoryItems_)
    if (item->Bounds().ToRect().Contains(position)) return item;
  return nullptr;
}

void InventoryList::Tick() {
  if (!active_ && !hidden_) SetHidden(true);
  if (hidden_) return;

  if (panTap_->PullTapReleased()) {
    if (InventoryItem* item = InventoryItemAtPosition(GuiPoint(panTap_->PullRawPanPositions())))
      inventory_->SetSelectedInventoryItem(item, false);
  }
  if (panTap_->PullPressed()) BeginPan();
  if (panTap_->PullIsPanning())
    ContinuePan();
  else
    Coast();
}

void InventoryList::BeginPan() {
  const Vector2 press = GuiPoint(panTap_->PullRawPanStartPositions());
  scrollSpeed_ = 0;
  // Keeps the touched point under the finger: a press at 3 with the list at 1 stores 2, so moving
  // to 3.5 puts the list at 1.5.
  panOffset_ = press.y - ListY();
  scrollingItem_ = InventoryItemAtPosition(press);
  if (scrollingItem_) scrollingItemOffset_ = scrollingItem_->PanOffsetFromPan(*panTap_);
}

void InventoryList::ContinuePan() {
  const Vector2 finger = GuiPoint(panTap_->PullRawPanPositions());
  const Vector2 drag = finger - GuiPoint(panTap_->PullRawPanStartPositions());
  if (scrollingItem_ && scrollingItem_->CanTakePan() && IsDragOut(drag)) {
    inventory_->SetSelectedInventoryItem(scrollingItem_, true);
    scrollingItem_->TakePan(panTap_, scrollingItemOffset_);
    // The old gesture now belongs to the item, so the rest of this drag does not scroll the list.
    CreatePanTap();
    return;
  }
  const float y = Overshoot(finger.y - panOffset_);
  // Averages the step into the speed for coasting. It must precede SetListY, after which the
  // difference would be zero.
  scrollSpeed_ = Lerp(scrollSpeed_, y - ListY(), 0.5f);
  SetListY(y);
}

// Past either end a spring pulls it back, and it brakes harder.
void InventoryList::Coast() {
  const float y = ListY() + scrollSpeed_;
  SetListY(y);
  const float excess = OvershootForce(y);
  const float friction = excess == 0 ? 5 : 12;
  // Within the range, a speed of 0.6 loses 0.05 in a frame of 1/60 second. Past an end the excess
  // pushes it back, whichever end it is.
  scrollSpeed_ -= Time::Delta() * (scrollSpeed_ * friction + excess);
}

// The further it is pulled past an end, the less it gives.
float InventoryList::Overshoot(float y) const {
  const float excess = OvershootForce(y);
  // A pull of 9 past an end shows as 2, and one of 99 as 4; within the range y is unchanged.
  return y - excess + Sign(excess) * 2 * std::log10(1 + std::abs(excess));
}

void InventoryList::SetListY(float y) {
  const Vector3 position = ListTransform->Position();
  ListTransform->SetPosition({position.x, y, position.z});
}

}  // namespace kelmo
