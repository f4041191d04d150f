/*
 * Keeps a jelly on its item and lets it be dragged into the world. Group makes the jelly when it
 * is first needed, Rest holds it in place, and Lift hands it to a gesture. OnRelease ends the
 * drag: it either gives the jelly to the world and makes a fresh one, or brings it back.
 */
#include "interface/gui/toolbar/gui_jelly.h"

#include "framework/pools/object_pool.h"
#include "framework/values/grid_utils.h"
#include "world/groups/jelly_group_controller.h"
#include "world/groups/jelly_group_manager.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

constexpr float kRestingScale = 0.76f;  // Leaves room for the selection's ring. It swells when it is lifted.

}  // namespace

void GuiJelly::SetType(CompoundType type) {
  // The new type is stored before the old jelly goes, so the next call of Group builds the right
  // one. Setting the same type again keeps the jelly.
  if (std::exchange(type_, type) != type) Discard();
}

void GuiJelly::Rest(const Vector3& center, float scale) {
  // Stored even during a drag, because ComeBack and MakeFreshOne need the item's latest place.
  center_ = center;
  scale_ = scale;
  if (lifted_) return;
  JellyGroupController& group = Group();
  group.SetGuiZ(center.z);
  // The position is a corner, not the middle: a group of 2 by 2 centred on (5, 3) goes to (4, 2).
  group.SetPositionImmediate(Vector2(center) - group.Size() / 2.f);
  group.Scale = scale * kRestingScale;
}

void GuiJelly::SetHidden(bool hidden) {
  hidden_ = hidden;
  if (group_ && !lifted_) group_->SetActive(!hidden);
}

void GuiJelly::Lift(std::shared_ptr<PanGesture> pan) {
  lifted_ = true;
  Group().SetPan(std::move(pan));
}

JellyGroupController& GuiJelly::Group() {
  if (!group_) {
    JellyController* jelly = Jellies::ObjectPool().AcquireJellyController(Jelly(type_).DataAsInt64(), {});
    group_ = std::make_shared<JellyGroupController>(
        jelly, [this](JellyGroupController&, Vector3 gamePosition) { OnRelease(gamePosition); }, true, center_.z);
    group_->View.RenderTopgrowth = false;
    group_->AddSingleEye();
    group_->SetActive(!hidden_);
    Jellies::JellyGroupManager().AddJellyGroup(group_);
  }
  return *group_;
}

void GuiJelly::Discard() {
  if (!group_) return;
  group_->Deinit();
  // The pointer returned by exchange keeps the group alive until the call is over.
  Jellies::JellyGroupManager().RemoveJellyGroup(*std::exchange(group_, nullptr));
}

void GuiJelly::OnRelease(const Vector3& gamePosition) {
  // Must come first, because Rest and SetHidden leave a lifted jelly alone.
  lifted_ = false;
  if (group_->InGameCamera()) {
    // Emptying the member lets MakeFreshOne build a new group, while the local pointer keeps the
    // old one alive through the drop.
    const auto dropped = std::exchange(group_, nullptr);
    Jellies::JellyGroupManager().RemoveJellyGroup(*dropped);
    Jellies::JellyManager().DropJellyGroupControllerAtPosition(
        *dropped, GridUtils::PositionToGridPosition(gamePosition), JellyAnimationFlag::APPEAR_AS_NEW, true, true);
    MakeFreshOne();
  } else {
    group_->SetPan(nullptr);
    // Applies a hiding that was asked for during the drag.
    SetHidden(hidden_);
    ComeBack();
  }
}

// One that eases back is drawn on its way in this frame, and is on the item from the next, when Rest holds it there.
void GuiJelly::ComeBack() {
  if (!freshStart_) {
    Rest(center_, scale_);
    return;
  }
  group_->SetTargetPosition(Vector2(center_) - group_->Size() / 2.f);
}

void GuiJelly::MakeFreshOne() {
  if (!freshStart_) {
    Rest(center_, scale_);
    return;
  }
  JellyGroupController& fresh = Group();
  const Vector2 onItem = Vector2(center_) - fresh.Size() / 2.f;
  fresh.SetGuiZ(center_.z);
  fresh.Scale = scale_ * kRestingScale;
  fresh.SetPositionImmediate(onItem + *freshStart_);
  fresh.SetTargetPosition(onItem);
}

}  // namespace kelmo
