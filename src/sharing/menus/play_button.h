#pragma once

#include <memory>
#include <optional>

#include "framework/lifecycle/master_behaviour.h"
#include "interface/touch/touch_gesture.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class MeshRenderer;

// The start screen's big button. It leads to the grid, or straight into a first world. Its object needs a HitSphere.
class PlayButton final : public SingleMasterBehaviour<PlayButton> {
 public:
  void Hide() { hidden_ = true; }
  void Show() { hidden_ = false; }
  // The scale that it rests at.
  void SetScale(const Vector3& scale) { originalScale_ = scale; }

 private:
  void Setup() override;
  void Tick() override;
  void EaseScale(const Vector3& target, float speed);
  static void Play();

  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<ButtonGesture> button_;
  MeshRenderer* render_ = nullptr;
  Vector3 originalScale_;
  bool hidden_ = false;
};

}  // namespace kelmo
