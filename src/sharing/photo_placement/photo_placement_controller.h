#pragma once

#include <memory>

#include "framework/lifecycle/master_behaviour.h"
#include "sharing/photo_placement/placement_parts.h"

namespace kelmo {

class Image;
class Texture;

// Reads the code in a photo and puts what it shows into the world.
class PhotoPlacementController final : public MasterBehaviour {
 public:
  explicit PhotoPlacementController(PhotoPlacement::Parts parts);
  ~PhotoPlacementController() override;

  // Without a photo the player picks one from the album.
  void Show(std::shared_ptr<Texture> photo);

  // Reading a photo's code takes longer than a frame of play can spare: a world that opens with a photo to place
  // reads it while the loading figure plays, a step a frame, and Show then finds it read. True once it is.
  static bool ReadAhead(const std::shared_ptr<Texture>& photo, const Image& saltImage);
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
