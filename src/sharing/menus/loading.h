#pragma once

#include <memory>
#include <vector>

#include "framework/lifecycle/root.h"
#include "interface/touch/touch_input_system.h"
#include "world/audio/simply_audio.h"

namespace kelmo {

class Material;

// The root of the scene that stands between the menus and a world.
class Loader final : public RootBehaviour<Loader> {
 public:
  static SimplyAudio& Audio() { return Instance()->simplyAudio_; }

 private:
  void Init() override;

  TouchInputSystem touchInputSystem_;
  SimplyAudio simplyAudio_;
};

// The figure that is shown while the player waits. Each time it is out of sight it takes another look, and that is
// when the scene can change unnoticed. Its object needs a MeshRenderer.
class LoadingAnimation final : public MasterBehaviour {
 public:
  std::vector<std::shared_ptr<Material>> Materials;

  // The figure's clip calls this while it is out of sight. No look comes again until all have been shown.
  void changeMaterial();
  bool IsHidden() const;
  // Loads the game scene, and changes to it when the figure is next out of sight, however slow the frames are.
  Routine LoadGameUnseen() const;

 private:
  void Setup() override;

  std::vector<std::shared_ptr<Material>> materialList_;  // The looks still to come in this round.
  float lastHidden_ = -100;
  int count_ = 0;
};

// Fades the figure in and sets the game scene loading.
class LoadingController final : public Component {
 public:
  const LoadingAnimation* loadingAnimation = nullptr;

 private:
  void OnStart() override;
};

}  // namespace kelmo
