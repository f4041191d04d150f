/*
 * Lays out the items in two rows from the screen's bottom corners, fits the scroll ball into the
 * gap between them, and looks after the selection. Setup does the layout, whose rectangles later
 * serve HitTest. There are two ways to hide: the whole toolbar slides by targetPosition_, which
 * Tick follows, while the rows, the plate and the ball can each slide by their own HideLerp.
 */
#include "interface/gui/toolbar/gui_toolbar.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/values/rect_extensions.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_item.h"
#include "interface/gui/toolbar/gui_scroll_ball.h"
#include "interface/inventory/inventory.h"
#include "interface/layout/gui_notch_positioner.h"
#include "interface/tools/draw_item.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kMarkerDegreesPerSecond = 50;
constexpr float kBallRise = 0.125f;  // Of its radius, above the bottom edge.

void Hide(const std::vector<GuiItem*>& items, bool hidden, bool animated) {
  for (GuiItem* item : items) item->HideLerp.SetHidden(hidden, animated);
}

}  // namespace

void GuiToolbar::Setup() {
  ActiveMarker->Object().SetActive(false);
  LayoutItems();
  // Taken after the layout, which moves the toolbar to the corner; an earlier reading would make
  // Tick pull it away again.
  originalPosition_ = targetPosition_ = Object().Position();
}

void GuiToolbar::LateSetup() {
  SelectItem(DefualtItem);
  Jellies::GuiManager().DrawItem->SetDrawCompoundType(GetSelectedCompoundType());
}

void GuiToolbar::Tick() {
  SceneObject& marker = ActiveMarker->Object();
  const float ease = 5 * Time::Delta();
  // The goal itself turns with the clock, so the marker keeps spinning, about 10 degrees behind
  // it.
  marker.SetRotation(Slerp(marker.Rotation(), Euler(0, 180, kMarkerDegreesPerSecond * Time::Now()), ease));
  Object().SetPosition(Lerp(Object().Position(), targetPosition_, ease));
}

// Null stands for the default item. With A as the default and B selected, null brings back A; but
// if B has WantsToBeDefualt set, it became the default when it was selected, and is selected anew.
// Null while nothing is selected does nothing, so the first call needs a real item.
void GuiToolbar::SelectItem(GuiItem* next) {
  if (next == selectedItem_) return;
  if (selectedItem_) selectedItem_->SetSelected(false);
  if (!next) next = DefualtItem;
  if (next->WantsToBeDefualt) DefualtItem = next;
  next->SetSelected(true);
  selectedItem_ = next;

  if (next->ActiveMarkerMesh) ActiveMarker->SetMesh(next->ActiveMarkerMesh);
  ActiveMarker->Object().SetActive(true);
  ActiveMarker->Object().SetParent(&next->Object(), false);
}

void GuiToolbar::DeselectItem(const GuiItem* item) {
  if (IsItemSelected(item)) DeselectItem();
}

// An item must be selected, as one is from LateSetup on, because SelectItem replaces null with the
// default. An item that closes at once has run the completion before DeselectItem is reached.
void GuiToolbar::DeselectWithCompletion(std::function<void()> completion) {
  selectedItem_->CloseWithCompletion(std::move(completion));
  DeselectItem();
}

CompoundType GuiToolbar::GetSelectedCompoundType() const {
  return selectedItem_ ? selectedItem_->GetCompoundType() : CompoundType::None;
}

JObjectType GuiToolbar::GetSelectedObjectType() const {
  return selectedItem_ ? selectedItem_->GetObjectType() : JObjectType::None;
}

void GuiToolbar::SetActive(bool active) {
  active_ = active;
  for (const auto* row : {&LeftItems, &RightItems})
    for (GuiItem* item : *row) item->SetActive(active);
  // The ball's SetActive acts on true alone, so it goes on taking fingers while the items do not.
  ScrollBall->SetActive(active);
}

// With hideScrollBall the toolbar moves as a whole; without it the rows and the plate go and the
// ball stays. The two keep separate states, so a hiding is undone by a call with the same
// hideScrollBall.
void GuiToolbar::SetHidden(bool hidden, bool animated, bool hideScrollBall) {
  if (hideScrollBall) {
    targetPosition_ = hidden ? originalPosition_ + HiddenOffset() : originalPosition_;
    if (!animated) Object().SetPosition(targetPosition_);
  } else {
    Hide(LeftItems, hidden, animated);
    BackgroundPlate->HideLerp.SetHidden(hidden, animated);
    Hide(RightItems, hidden, animated);
  }
}

void GuiToolbar::SetLeftSideHidden(bool hidden, bool animated) {
  Hide(LeftItems, hidden, animated);
  ScrollBall->HideLerp.SetHidden(hidden, animated);
  BackgroundPlate->HideLerp.SetHidden(hidden, animated);
}

void GuiToolbar::SetRightSideHidden(bool hidden, bool animated) { Hide(RightItems, hidden, animated); }

bool GuiToolbar::HitTest(Vector2 guiCameraPosition) const {
  for (const Rect& part : {backgroundBounds_, leftBounds_, rightBounds_})
    if (RectExtensions::HitTest(part, guiCameraPosition)) return true;
  return Inventory->HitTest(guiCameraPosition);
}

// A ball 3 units high gives a move of 3.5 units down.
Vector3 GuiToolbar::HiddenOffset() const { return {0, -(TotalBounds(ScrollBall->Object()).Size().y + 0.5f), 0}; }

// The toolbar's origin is the screen's bottom left corner.
void GuiToolbar::LayoutItems() {
  const Rect view = GUICamera::Instance()->GetFrustum();
  const GuiNotchPositioner& notch = Jellies::GuiNotchPositioner();
  // Comes first, because the ball and the plate are measured in the world further on.
  Object().SetPosition({view.Min(), 0});

  const float leftEnd = LayoutRow(LeftItems, 0, 1, notch.GetOffsetLeft());
  // In a view 20 wide, items of 2 and 3 on each side end at 5 on the left and at 15 on the right.
  const float rightEnd = LayoutRow(RightItems, view.width, -1, notch.GetOffsetRight());
  // The first item on the left gives the height for both rows, so that row must not be empty.
  const float height = LeftItems.front()->Bounds().Size().y;
  leftBounds_ = {view.x, view.y, leftEnd, height};
  rightBounds_ = {view.x + rightEnd, view.y, view.width - rightEnd, height};
  // The ball gets the room left between the rows after they have moved in. Both offsets are added,
  // so the right one narrows the gap when it is negative.
  LayoutScrollBall(leftEnd + notch.GetOffsetLeft(), rightEnd + notch.GetOffsetRight());
}

// Packs the items from an edge inwards and tells where they end. They slide out of the unsafe area by themselves.
float GuiToolbar::LayoutRow(const std::vector<GuiItem*>& items, float edge, float direction, float inset) {
  const Vector3 safeAreaMove(inset, Jellies::GuiNotchPositioner().GetOffsetBottom(), 0);
  for (GuiItem* item : items) {
    const Vector3 size = item->Bounds().Size();
    // From an edge at 20 going left, an item 2 wide is centred on 19 and moves the edge to 18.
    item->Object().SetLocalPosition({edge + direction * size.x / 2, size.y / 2, item->Object().Position().z});
    item->HideLerp.RestHere(HiddenOffset());
    // Has to follow RestHere, which sets both places from the present position. Only the shown
    // place moves in, and HideLerp then eases the item there.
    item->HideLerp.OriginalLocalPosition += safeAreaMove;
    item->Toolbar = this;
    if (item->extraPlateForSafeArea) item->extraPlateForSafeArea->SetActive(true);
    edge += direction * size.x;
  }
  return edge;
}

void GuiToolbar::LayoutScrollBall(float left, float right) {
  const Vector3 hiddenOffset = HiddenOffset();
  const float gap = right - left;

  SceneObject& ball = ScrollBall->Object();
  const Bounds ballBounds = TotalBounds(ball);
  // Makes the ball as wide as the gap: a ball 1.5 wide in a gap of 3 is scaled by 2. Its radius of
  // 0.75 becomes 1.5, and an eighth of that, 0.1875, is the height of its centre, so most of it
  // lies below the screen's edge.
  const float scale = gap / ballBounds.Size().x;
  const Vector3 center((left + right) / 2, scale * ballBounds.Extents().y * kBallRise, ball.LocalPosition().z);
  ball.SetLocalPosition(center);
  // RestHere reads the present position, so the ball has to be in place by now.
  ScrollBall->HideLerp.RestHere(hiddenOffset);
  ScrollBall->SetScale(scale);

  SceneObject& plate = BackgroundPlate->Object();
  // The plate's own height is kept as an offset from the ball's centre.
  plate.SetLocalPosition(center + plate.LocalPosition().y * kUp);
  BackgroundPlate->HideLerp.RestHere(hiddenOffset);
  plate.SetLocalScale(gap / TotalBounds(plate).Size().x);
  // Measured after the plate has been moved and scaled, so that HitTest gets the area it really
  // covers.
  backgroundBounds_ = TotalBounds(plate).ToRect();
}

}  // namespace kelmo
