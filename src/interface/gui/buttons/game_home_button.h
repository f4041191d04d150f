#pragma once

#include "interface/gui/buttons/base_button.h"
#include "interface/gui/hide_lerp.h"

namespace kelmo {

class Mesh;
class MeshRenderer;
class Realm;

// The way out: of the current mode, else of the inside realm, else of the world. The back key presses it too.
// Its close symbol is on its back.
class GameHomeButton final : public BaseButton {
 public:
  MeshRenderer* Icon = nullptr;
  std::shared_ptr<const Mesh> HomeMesh;
  std::shared_ptr<const Mesh> BackMesh;  // Shown in the inside realm.

  void ChangeHomeButtonForRealm(const Realm& realm);
  void SetHomeMode() { fliped_ = false; }
  void SetCloseMode() { fliped_ = true; }
  void SetHidden(bool hidden, bool animated) { hideLerp_.SetHidden(hidden, animated); }

  void PerformAction() override;

 private:
  void Init() override;
  void Setup() override;
  void LateSetup() override;
  void Tick() override;

  HideLerp hideLerp_;
  Quaternion orgRot_;
  Quaternion flipedRot_;
  bool fliped_ = false;
};

}  // namespace kelmo
