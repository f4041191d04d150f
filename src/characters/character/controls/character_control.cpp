/*
 * Drives the selected character from buttons that are held on screen. Tick turns the pan gesture
 * into down, held and up calls and eases the object towards a target position and rotation that
 * the subclasses set. Showing or hiding a control goes through SetActiveImmediate, which has
 * PlaceTarget work out the new target. The direction control sends one fixed action while held;
 * the ability control chooses its action from what the character offers at the press, and may
 * change it during the hold.
 */
#include "characters/character/controls/character_control.h"

#include "characters/character/controls/button_pose.h"
#include "characters/character/jcharacter_controller.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/hit_shape.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/layout/gui_notch_positioner.h"
#include "interface/touch/pan_gesture.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

const Camera& GuiCamera() { return Jellies::GuiManager().Camera(); }

}  // namespace

void CharacterControl::Setup() {
  touchReceiver_.emplace(TouchPriority::GUI, [shape = Object().Get<HitShape>()](const TiTouch& touch) {
    return touch.HitTest(*shape, &GuiCamera());
  });
  // The pan is handed the target and not the object's position, which lags behind while it eases.
  pan_ = touchReceiver_->AddGesture<PanGesture>([](const TiTouch& touch) { return touch.WorldPoint(&GuiCamera()); },
                                                [this] { return Vector2(targetPosition_); });
  targetRotation_ = ButtonPose::Rest();
  SetActiveImmediate(false, /*immediate=*/true);
}

void CharacterControl::SetActiveImmediate(bool active, bool immediate) {
  // Set before PlaceTarget, because the direction control reads Active() there.
  active_ = active;
  // The overrides set only some of the coordinates, so the rest must start from where the object
  // is now. The ability control sets y alone and thus stays at its present x.
  targetPosition_ = Object().Position();
  PlaceTarget(active ? ActiveVerticalOffset : InactiveVerticalOffset);
  if (immediate) Object().SetPosition(targetPosition_);
}

void CharacterControl::ReleasePan() {
  // SetActive can be called before Setup has made the gesture.
  if (pan_) pan_->Release();
}

void CharacterControl::Tick() {
  Object().SetPosition(Lerp(Object().Position(), targetPosition_, Time::Delta() * ButtonPose::kSlideRate));

  // Not by the gesture's flags: a cancel stays up for as long as touch is stopped, and would click in every frame.
  const bool wasHeld = std::exchange(held_, pan_->PullIsPanning());
  // Down and held both run in the first frame, in this order, since the ability control chooses
  // its action in the one and uses it in the other. Up comes in the first frame that is no longer
  // held.
  if (held_ && !wasHeld) OnButtonDown();
  if (held_) OnButtonHeld(pan_->PullPanPositions(), pan_->TouchTime());
  if (wasHeld && !held_) OnButtonUp();

  Object().SetRotation(Lerp(Object().Rotation(), targetRotation_, Time::Delta() * ButtonPose::kTurnRate));
  PressedButton->SetActive(held_);
  NormalButton->SetActive(!held_);
}

void CharacterDirectionControl::PlaceTarget(float offset) {
  const GuiNotchPositioner& notch = Jellies::GuiNotchPositioner();
  // If both flags are set, the left one wins.
  const float inset = forceLeft ? notch.GetOffsetLeft() : forceRight ? notch.GetOffsetRight() : 0;
  if (extraPlateForSafeArea) extraPlateForSafeArea->SetActive(inset != 0);

  if (Active()) {
    // Coming in, the button is set upright at once instead of easing out of an old wobble.
    Object().SetRotation(targetRotation_ = ButtonPose::Rest());
  } else {
    ReleasePan();
  }
  // Measured with inactive objects included, because Tick hides NormalButton while the button is
  // held.
  const Vector2 place =
      ScreenAlign::PositionWithAlignmentOffset(GuiCamera(), Align, VerticalAlignment::Down, {offset, YOffset},
                                               TotalBounds(*NormalButton, /*includeInactive=*/true));
  targetPosition_ = {place.x + inset, place.y, targetPosition_.z};
}

void CharacterDirectionControl::OnButtonDown() { Jellies::Audio().PlayEffect(Jellies::Sounds().MoveButtonDown); }

void CharacterDirectionControl::OnButtonHeld(Vector2 /*position*/, float touchTime) {
  if (CharacterController) CharacterController->PerformAction({ActionType, touchTime});
  // Counts held time scaled by ActiveButtonRotation. At 1, a full rock of 5 degrees to either side
  // takes about 0.63 seconds; at 2, half that.
  clickTimer_ += ActiveButtonRotation * Time::Delta();
  targetRotation_ = ButtonPose::Wobble(clickTimer_);
}

void CharacterDirectionControl::OnButtonUp() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().MoveButtonUp);
  clickTimer_ = 0;
  targetRotation_ = ButtonPose::Rest();
}

void CharacterAbilityControl::PlaceTarget(float offset) {
  targetPosition_.y = ScreenAlign::YPositionWithAlignmentOffset(GuiCamera(), VerticalAlignment::Down, offset,
                                                                TotalBounds(Object(), /*includeInactive=*/true));
  if (forceUpForSafeArea) targetPosition_.y += Jellies::GuiNotchPositioner().GetOffsetBottom();
  // Lets go on showing as well as on hiding, unlike the direction control, so a hold does not
  // carry over from one to the other.
  ReleasePan();
}

void CharacterAbilityControl::OnButtonDown() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().JumpButtonDown);
  if (CharacterController) selectedContextualAction_ = CharacterController->AvailableContextualActionType();
}

void CharacterAbilityControl::OnButtonHeld(Vector2 position, float touchTime) {
  // The button follows the finger even with no character to steer. With the default limits, a
  // finger at 4.2 leaves it at 3.
  targetPosition_.x = std::clamp(position.x, MinX, MaxX);
  if (!CharacterController || selectedContextualAction_ == CharacterActionType::None) return;

  // A jump may grow into a swim or a climb within one press, but never into letting go of what it has just reached.
  const CharacterActionType available = CharacterController->AvailableContextualActionType();
  // Relies on the order of the enumerators in CharacterActionType: a later one counts as an
  // upgrade.
  const bool isUpgrade = available > selectedContextualAction_ && available != CharacterActionType::Drop;
  if (isUpgrade) selectedContextualAction_ = available;
  // When the chosen action is not available nothing is sent, but the choice is kept and resumes
  // once it is available again.
  if (available == selectedContextualAction_) CharacterController->PerformAction({available, touchTime});
}

void CharacterAbilityControl::OnButtonUp() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().JumpButtonUp);
  selectedContextualAction_ = CharacterActionType::None;
  if (CharacterController) CharacterController->OnContextActionStopped();
}

}  // namespace kelmo
