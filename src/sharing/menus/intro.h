#pragma once

#include <string>
#include <string_view>

#include "interface/gui/buttons/base_button.h"

namespace kelmo {

// The first scene's only part: it has the intro movie played, and goes on to the menus.
class IntroController final : public Component {
 public:
  std::string nextScene = "WorldSelect";

  static std::string_view MovieForScreen(int width, int height);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  Routine PlayMovie(std::string movie);

  bool waitingForVideo_ = false;
};

// A button for the game screen that plays the intro movie again.
class TriggerVideoButton final : public BaseButton {
 public:
  std::string ClipNameLow = "VimoKelmo_Low.mp4";
  std::string ClipNameMedium = "VimoKelmo_Medium.mp4";  // The one that is played.

  void PerformAction() override { triggered_ = true; }

 private:
  void Setup() override;
  void Tick() override;
  void StartMovie();
  void WatchMovie();

  bool triggered_ = false;  // It was clicked, and lets its sound end first.
  bool isVideoVisible_ = false;
};

}  // namespace kelmo
