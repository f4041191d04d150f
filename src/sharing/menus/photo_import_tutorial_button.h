#pragma once

#include <memory>
#include <string_view>

#include "interface/gui/buttons/base_button.h"

namespace kelmo {

class Texture;

// Once, after the tutorial, it stands in for the play button and shows how a photo is placed in a world.
class PhotoImportTutorialButton final : public BaseButton {
 public:
  static constexpr std::string_view COUNTER_NAME = "CounterPhotoImportButtonShown";

  std::shared_ptr<Texture> TutorialPhoto;  // Without it the button is never shown.
  SceneObject* PhotoPreview = nullptr;

  void PerformAction() override;

 private:
  void Setup() override;
  void Tick() override;
};

}  // namespace kelmo
