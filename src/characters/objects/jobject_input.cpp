/*
 * Answers world input's questions about one view and passes drags and taps on to it. A drag is
 * accepted, then held in Pan while the view follows it, and let go through ReleasePan.
 */
#include "characters/objects/jobject_input.h"

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_view.h"
#include "engine/graphics/camera.h"
#include "engine/io/log.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/pan_gesture.h"
#include "world/jellies.h"

namespace kelmo {

bool JObjectInput::CanAcceptPanAt(Vector2 panPosition) const {
  // Refuses a second finger, and an object that is still gliding to its cell.
  return !view_.Locked && !view_.IsMovingIntoPosition() && !Pan && GridHitTest(panPosition);
}

void JObjectInput::TakePan(std::shared_ptr<PanGesture> pan) {
  Pan = std::move(pan);
  view_.StartMoveing();
  // A finger at (5, 3) on a view at (4, 3) gives (1, 0), which FollowPan takes off again over the
  // interface.
  PanOffset = Jellies::GuiManager().Camera().ScreenToWorld(Pan->PullRawPanStartPositions()) - Object().Position();
}

bool JObjectInput::GridHitTest(Vector2 position) const {
  if (!view_.RootObject()) {
    Log::Warning("No root object when hittesting object");
    return false;
  }
  return view_.InGameCamera() && view_.RootObject()->GridHitTest(position);
}

bool JObjectInput::HitTest(Vector2 position) const {
  return view_.RootObject() && view_.RootObject()->Collider().Bounds().Contains(position);
}

bool JObjectInput::IsAtRestInWorld() const { return view_.InGameCamera() && !view_.IsMoving(); }

void JObjectInput::OnPrepareDelete() {
  if (IsAtRestInWorld()) view_.OnTap();
}

void JObjectInput::DeleteObject() {
  if (IsAtRestInWorld()) view_.DeleteObject();
}

std::string JObjectInput::ToString() const {
  return "Input for " + kelmo::ToString(view_.RootObject() ? view_.RootObject()->Type() : JObjectType::None);
}

}  // namespace kelmo
