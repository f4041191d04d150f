#pragma once

#include <memory>

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

struct PhotoLogo;

// Frames a part of the world and takes its picture. Its object has the animator that shows the photo, and holds the
// viewfinder's four corners, its "Center" and the "Preview".
class PhotoCaptureController final : public MasterBehaviour {
 public:
  explicit PhotoCaptureController(PhotoLogo logo);
  ~PhotoCaptureController() override;

  void Show();
  void Hide();

  // A photo is being taken or shown, so the mode must not change.
  bool IsBusy() const;

  // Each means something in one state only.
  void OnCapture();
  void OnPostRender();
  void OnPhotoDismissed();

 private:
  struct Machine;

  void Setup() override;
  void Tick() override;

  std::unique_ptr<Machine> machine_;
  SceneObject* center_ = nullptr;
  Vector3 orgScale_;
};

}  // namespace kelmo
