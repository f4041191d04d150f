#pragma once

#include <memory>
#include <optional>

#include "framework/lifecycle/master_behaviour.h"
#include "interface/layout/sphere.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class DoorObject;

// The button over a door that somebody stands in. Doors borrow these from the scene's pool.
class DoorPopup final : public MasterBehaviour {
 public:
  void Show(DoorObject& door, Vector2 worldPos);
  void Hide();
  void PrepareForReuse() {}

  SceneObject* outline = nullptr;
  SceneObject* outlineActive = nullptr;

 private:
  void Setup() override;
  void LateTick() override;
  void UpdatePos();

  Sphere sphere_;
  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<ButtonGesture> button_;
  Vector2 worldPos_;
  Handle<DoorObject> door_;
};

}  // namespace kelmo
