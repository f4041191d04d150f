#pragma once

#include <memory>

#include "framework/lifecycle/master_behaviour.h"
#include "sharing/photo_placement/placement_parts.h"

namespace kelmo {

class Texture;

// Reads the code in a photo and puts what it shows into the world.
class PhotoPlacementController final : public MasterBehaviour {
 public:
  explicit PhotoPlacementController(PhotoPlacement::Parts parts);
  ~PhotoPlacementController() override;

  // Without a photo the player picks one from the album.
  void Show(std::shared_ptr<Texture> photo);
  void Hide();

  void OnPlace();
  void OnClose();
  void OnOpenAlbum();

 private:
  struct Machine;

  void Setup() override;
  void Tick() override;

  std::unique_ptr<Machine> machine_;
};

}  // namespace kelmo
