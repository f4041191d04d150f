#pragma once

#include <string>

#include "framework/lifecycle/master_behaviour.h"
#include "framework/settings/hardware_buttons.h"

namespace kelmo {

class StartScreen;
class WorldGrid;

// Takes the player between the start screen and the grid, and out of the scene.
class WorldSelectController final : public SubComponent {
 public:
  // Wired by the scene's builder.
  const SceneObject* StartScreenTransform = nullptr;
  const SceneObject* WorldGridTransform = nullptr;
  kelmo::WorldGrid* WorldGrid = nullptr;
  kelmo::StartScreen* StartScreen = nullptr;

  void Setup() override;
  void LateSetup() override;

  // All four are ignored during a transition.
  void GotoWorldSelect();
  void GotoStartScreen();
  void GotoScene(std::string sceneName, float fadeTime);
  void GotoGame(float fadeTime) { GotoScene("Loading", fadeTime); }

  bool IsInTransition() const { return inTransitions_; }
  void OnResume() const;
  void OnHardwareButtonClicked(HardwareButtons::HardwareButton button);

 private:
  void BeginTransition(Routine transition);
  void FastGotoWorldSelect();
  Routine OpenOnStartScreen(float fadeTime);
  Routine SlideToGrid();
  Routine SlideToStartScreen();
  Routine Leave(std::string sceneName, float fadeTime) const;

  bool inTransitions_ = false;
  bool inStartScreen_ = true;
};

}  // namespace kelmo
