#pragma once

#include "characters/objects/jobject_view.h"

namespace kelmo {

class DoorPopup;

// The way between the two realms, for the camera and for every character in the doorway.
class DoorObject final : public JObjectView {
 public:
  // The room behind a door reaches this many cells to each side of it.
  static constexpr int RoomSize = 2;

  void OnButtonPressed() { SwitchRealm(); }

  SceneObject* Door = nullptr;  // The leaf, with its pivot at the hinge.

 private:
  void Setup() override;
  void Tick() override;
  void OnTap() override { SwitchRealm(); }
  void OnDeleteObject() override;

  void UpdatePopup();
  void HidePopup();
  void SwitchRealm();

  Handle<DoorPopup> popup_;
  float popupTimer_ = 0;
  Vector3 doorOrgRot_;
  float swing_ = 0;
  bool openingDoor_ = false;
  bool isDeleted_ = false;
};

}  // namespace kelmo
