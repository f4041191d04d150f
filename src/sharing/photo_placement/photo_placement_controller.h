#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class Texture;

// Reads the code in a photo and puts what it shows into the world.
class PhotoPlacementController final : public MasterBehaviour {
 public:
  // Without a photo the player picks one from the album.
  void Show(const std::shared_ptr<Texture>& /*photo*/) {}
  void Hide() {}

  void OnPlace() {}
  void OnClose() {}
  void OnOpenAlbum() {}
};

}  // namespace kelmo
