/*
 * Turns a finger on the character into selection, camera following and actions. The touch receiver
 * lets in touches that begin on the character, and its gesture reports presses, taps and pans.
 * While panning, UpdateDragControls measures the pull from the feet to the finger and derives from
 * it one sideways move and one contextual action, either of which may be None. Only the jump keeps
 * state between frames: it must be armed before a high pull can set it off.
 */
#include "characters/character/character_drag.h"

#include "characters/character/jcharacter_controller.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/pan_gesture.h"
#include "interface/world_input/world_input_manager.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using enum CharacterActionType;

constexpr float kTapDuration = 0.4f;
// How far the finger must be from the feet, in cells.
constexpr float kSlack = 0.3f;
constexpr float kPullAway = 2;  // Off a ladder or a wall.
constexpr float kPullUp = 2;
constexpr float kPullUpWall = 1;
constexpr float kPullDown = -1;

Vector2 WorldPoint(const TiTouch& touch) { return GameCamera::Instance()->ScreenToWorld(touch.Position); }

}  // namespace

// The gesture is made from touchReceiver_, so that member has to be declared before panTap_. The
// lambdas hold a reference to the character, which must therefore outlive them.
CharacterDrag::CharacterDrag(JCharacterController& character)
    : character_(character),
      touchReceiver_(TouchPriority::CHARACTERS,
                     [&character](const TiTouch& touch) {
                       return Jellies::InputManager().Mode() != WorldInputMode::OnlyPan &&
                              character.TouchArea().Contains(WorldPoint(touch));
                     }),
      panTap_(touchReceiver_.AddGesture<PanTapGesture>(kTapDuration, WorldPoint,
                                                       [&character] { return character.TouchArea().Center(); })) {}

bool CharacterDrag::IsPanning() const { return panTap_->PullIsPanning(); }

bool CharacterDrag::WasTapped() const { return panTap_->PullTapReleased(); }

void CharacterDrag::UpdateDragControls() {
  if (panTap_->PullPressed() && Jellies::InputManager().Mode() == WorldInputMode::CharacterControl) {
    Jellies::GuiManager().OnCharacterSelected(&character_);
    return;
  }
  if (!IsPanning()) {
    DisarmJump();
    return;
  }
  character_.MakeCameraFollowThis();
  const Vector2 pull = panTap_->PullPanPositions() - character_.Position();
  // Both actions are worked out before either is performed, so the first cannot change the choice
  // of the second. An armed character on the ground with a pull of (3, 2.5) gets MoveRight and
  // then Jump.
  for (const CharacterActionType action : {MoveToward(pull), ContextualActionToward(pull)}) {
    if (action != None) character_.PerformAction({action, panTap_->TouchTime()});
  }
}

CharacterActionType CharacterDrag::MoveToward(Vector2 pull) const {
  // At a ladder the finger must be 2 cells to the side instead of 0.3, so that a slightly crooked
  // pull does not lead the character off it.
  const float slack = character_.AvailableContextualActionType() == ClimbUp ? kPullAway : kSlack;
  if (character_.State() == CharacterState::ClimbingWall) {
    // Into the wall is up, and away from it is down.
    const bool wallIsLeft = character_.CurrentHorizontalDirection() == HorizontalDirection::Left;
    // Tested first, so a low finger means down even when it is also far into the wall. With the
    // wall on the left and Facing() at -1, a pull of (-0.5, 0) gives 0.5 > 0.3 and so MoveLeft,
    // which is up.
    if (pull.y < kPullDown) return wallIsLeft ? MoveRight : MoveLeft;
    if (pull.x * character_.Facing() > slack || pull.y > kPullUpWall) return wallIsLeft ? MoveLeft : MoveRight;
    return None;
  }
  if (pull.y <= kPullDown || std::abs(pull.x) <= slack) return None;
  return pull.x < 0 ? MoveLeft : MoveRight;
}

CharacterActionType CharacterDrag::ContextualActionToward(Vector2 pull) {
  const bool onWall = character_.State() == CharacterState::ClimbingWall;
  switch (character_.AvailableContextualActionType()) {
    case Swim:
      return pull.y > kPullUp ? Swim : None;
    case ClimbUp:
      // Between -1 and 2 the character stays where it is on the ladder.
      return pull.y > kPullUp ? ClimbUp : pull.y < kPullDown ? ClimbDown : None;
    case Drop:
      // On a wall a low finger already means climbing down, so letting go takes a pull away from
      // it: facing 1, an x of -2.5 drops and -1.5 does not.
      return (onWall ? pull.x * character_.Facing() < -kPullAway : pull.y < kPullDown) ? Drop : None;
    default:
      return !onWall && TriggersJump(pull) ? Jump : None;
  }
}

bool CharacterDrag::TriggersJump(Vector2 pull) {
  if (character_.State() != CharacterState::Normal) return false;
  // Spends the arming along with the jump. The finger has to come back to 2 cells or less, with
  // the feet below the camera's centre, before another jump is possible.
  if (pull.y > kPullUp) return std::exchange(jumpArmed_, false);
  // Not until the camera has caught up: while it rises, so does the finger's point in the world.
  jumpArmed_ |= character_.Position().y < GameCamera::Instance()->GetCurrentPosition().y;
  return false;
}

}  // namespace kelmo
