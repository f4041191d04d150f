/*
 * Runs the column of category tabs beside the inventory list. PreInventorySetup measures the tabs
 * and leaves them unselected; once the lists are filled, PostInventorySetup selects the first tab
 * with content, fits the heights to the view and stacks the column. From then on a pan over the
 * column changes the selection, which swaps the visible list and lays the tabs out again, while
 * each tab eases sideways to its own resting place.
 */
#include "interface/inventory/inventory_tabs.h"

#include <algorithm>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/values/rect_extensions.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory_list.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kUnselectedAlpha = 0.2f;
constexpr float kUnselectedX = -0.15f;
constexpr float kTabOverlap = 0.17f;
constexpr float kToolbarGap = 0.02f;
constexpr float kTabDepthStep = 0.1f;  // Each tab lies behind the one above, and the selected one before them all.

void SetLocalY(SceneObject& object, float y) {
  object.SetLocalPosition({object.LocalPosition().x, y, object.LocalPosition().z});
}

Vector2 GuiPointOf(const TiTouch& touch) { return touch.WorldPoint(&Jellies::GuiManager().Camera()); }

bool HasContent(const InventoryTab* tab) { return tab->List->HasContent(); }

}  // namespace

void InventoryTab::PreInventorySetup(Inventory& inventory) {
  List->PreInventorySetup(inventory);
  // Both heights have to be measured before SetHeight first stretches the background, because they
  // are the unscaled sizes its arithmetic starts from.
  bottomHeight_ = TotalBounds(*Bottom).Size().y;
  originalBackgroundHeight_ = TotalBounds(*StretchingBackground).Size().y;
  SetSelected(false);
}

// Sets the state at once except for the sideways slide, which Tick makes over the following
// frames.
void InventoryTab::SetSelected(bool selected) {
  selected_ = selected;
  List->SetActive(selected);
  Shadow->SetActive(!selected);
  Icon->OwnMaterial().SetFloat("_Alpha", selected ? 1 : kUnselectedAlpha);
}

// The bottom piece keeps its size and the background takes up the rest. With a bottom of 0.2, an
// original background of 0.5 and a height of 1.2, the background is scaled by 2, the bottom starts
// at -1.0 and the icon goes to -0.6.
void InventoryTab::SetHeight(float height) {
  StretchingBackground->SetLocalScale({1, (height - bottomHeight_) / originalBackgroundHeight_, 1});
  SetLocalY(*Bottom, bottomHeight_ - height);
  SetLocalY(Icon->Object(), -height / 2);
}

Rect InventoryTab::GetBounds() const { return TotalBounds(Object(), true).ToRect(); }

void InventoryTab::Tick() {
  Vector3 position = Object().LocalPosition();
  const float targetX = selected_ ? 0 : kUnselectedX;
  // Easing closes a share of what is left, about 12% a frame at 60 frames a second, so a small
  // threshold ends the work.
  if (std::abs(position.x - targetX) < 1e-5f) return;
  position.x = Lerp(position.x, targetX, 7 * Time::Delta());
  Object().SetLocalPosition(position);
}

void InventoryTabs::PreInventorySetup(Inventory& inventory) {
  // The lists come first, so that they get the touches on what is tucked under them.
  for (InventoryTab* tab : Tabs) tab->PreInventorySetup(inventory);
  receiver_.emplace(TouchPriority::INVENTORY,
                    [this](const TiTouch& touch) { return RectExtensions::HitTest(GetBounds(), GuiPointOf(touch)); });
  // The gesture reports positions through the same conversion as the hit test above, so Tick can
  // compare them directly with the bounds of the tabs.
  panGesture_ = receiver_->AddGesture<PanGesture>(GuiPointOf);
}

void InventoryTabs::PostInventorySetup() {
  // Selecting a tab already calls Layout, but tabHeight_ is still 0 then. The column is therefore
  // laid out again below, after the height is known. With no content anywhere, nothing is
  // selected.
  if (InventoryTab* first = GetFirstTabWithContent()) SetSelectedTab(first, /*playSound=*/false);
  SetupTabsPosition();
  SetupTabHeight();
  Layout();
}

InventoryTab* InventoryTabs::GetFirstTabWithContent() const {
  const auto first = std::ranges::find_if(Tabs, HasContent);
  return first == Tabs.end() ? nullptr : *first;
}

void InventoryTabs::SetupTabsPosition() const {
  const Vector3 position = Object().Position();
  Object().SetPosition({position.x, GUICamera::Instance()->GetFrustum().YMax(), position.z});
}

// All six must fit above the toolbar, however few are showing.
void InventoryTabs::SetupTabHeight() {
  const float toolbarHeight = Jellies::GuiManager().Toolbar->RightBounds().height;
  const float room = GUICamera::Instance()->GetFrustum().height - toolbarHeight - kToolbarGap;
  const auto count = static_cast<float>(Tabs.size());
  tabHeight_ = (room + (count - 1) * kTabOverlap) / count;
  for (InventoryTab* tab : Tabs) tab->SetHeight(tabHeight_);
}

// An empty tab is hidden and takes no height, so the next one closes the gap, yet it still uses up
// a depth step. With the second of three tabs selected, the depths are 0, 0.1 and -0.2.
void InventoryTabs::Layout() {
  float y = 0;
  float z = 0;
  for (InventoryTab* tab : Tabs) {
    SceneObject& object = tab->Object();
    object.SetActive(HasContent(tab));
    object.SetLocalPosition({object.LocalPosition().x, y, tab == selectedTab_ ? kTabDepthStep : z});
    if (HasContent(tab)) y -= tabHeight_ - kTabOverlap;
    z -= kTabDepthStep;
  }
}

// Sliding a finger down the column leafs through the tabs.
void InventoryTabs::Tick() {
  // The gesture is created in PreInventorySetup, which must have run before the first tick.
  if (!panGesture_->PullIsPanning()) return;
  const auto touched = std::ranges::find_if(Tabs, [this](const InventoryTab* tab) {
    return HasContent(tab) && RectExtensions::HitTest(tab->GetBounds(), panGesture_->PullPanPositions());
  });
  if (touched != Tabs.end()) SetSelectedTab(*touched, true);
}

// The tab must not be null. Choosing the current one again does nothing, so a finger resting on it
// neither repeats the sound nor redoes the layout.
void InventoryTabs::SetSelectedTab(InventoryTab* tab, bool playSound) {
  if (tab == selectedTab_) return;
  if (selectedTab_) selectedTab_->SetSelected(false);
  selectedTab_ = tab;
  tab->SetSelected(true);
  Layout();
  // The sound is picked by the tab's index in Tabs, so the sounds must follow the order of the
  // categories.
  if (playSound)
    Jellies::Audio().PlayEffect(Jellies::Sounds().InventoryTabSelected[std::ranges::find(Tabs, tab) - Tabs.begin()]);
}

// Before a tab has been selected there is no list to measure, and a default Rect is returned.
Rect InventoryTabs::GetCurrentListBounds() const { return selectedTab_ ? selectedTab_->List->Bounds() : Rect{}; }

Rect InventoryTabs::GetBounds() const { return TotalBounds(Object()).ToRect(); }

}  // namespace kelmo
