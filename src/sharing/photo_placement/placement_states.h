#pragma once

#include <optional>
#include <variant>

#include "engine/math/curve.h"
#include "engine/pictures/picture_work.h"
#include "sharing/block_code/compact_encoded_area_data.h"
#include "sharing/camera_roll/native_image_picker.h"
#include "sharing/photo_capture/immediate_state.h"
#include "sharing/photo_placement/area_preview.h"
#include "sharing/photo_placement/placement_parts.h"

namespace kelmo {

class SAEffect;
class SASource;

// The steps from a photo to jellies and objects in the world, in the order they happen.
namespace PhotoPlacement {

// A photo handed over to be placed, as the search needs it: its file, the code found in it, and the picture that
// the search shows.
struct ReadPhoto {
  Bytes file;
  std::optional<CompactEncodedAreaData> area;
  std::optional<Image> searched;

  // Reads `photo` beside the game, called once a frame, and answers true once it is read.
  static bool Ahead(const std::shared_ptr<Texture>& photo, const Image& saltImage);
  // What the search needs, made beside the game from a photo's file, or from its pixels.
  static PictureWork::Job<ReadPhoto> FromFile(Bytes file, Image saltImage);
  static PictureWork::Job<ReadPhoto> FromPixels(Image pixels, Image saltImage);
  // The pixels of a photo that is to be placed, as they went to the GPU: so that reading it ahead need not fetch
  // them back, which takes longer than a frame for a large one.
  static void KeepPixels(const std::shared_ptr<Texture>& photo, Image pixels);
  // What was read of `photo` ahead, if all of it was; it is then given up.
  static std::optional<ReadPhoto> TakeReadAhead(const std::shared_ptr<Texture>& photo);
};

struct StateContext : Parts {
  template <class Next>
  void Request() {
    Processor->RequestStateSwitch<Next>(*this);
  }

  // Puts everything away, from any state.
  void Cancel();
  void CancelToViewFinder();

  std::shared_ptr<Texture> PhotoToPlace;  // Handed over in the place of a pick.
  Bytes ImageFile;
  std::optional<Image> SearchedPicture;  // Made ahead from the file, when it was read ahead.
  Vector2 ImageSize{1};
  std::optional<CompactEncodedAreaData> CompactAreaData;  // Nothing when the photo has no usable code.
  AreaPreview Area;
  float AppearingTimer = 0;
  std::optional<StateMachine::Processor<StateContext>> Processor;
};

class State : public ImmediateState<StateContext> {
 public:
  virtual void _OnPlace(StateContext& /*context*/) {}
};

class Inactive final : public State {
  void _Activate(StateContext& context) override;
};

// Gets a photo and reads its code.
class SelectPhoto final : public State, public NativeImagePicker::ImagePickingHandler {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
  // What is left of this pick is abandoned: an answer that comes after it is not the one that a later pick waits for.
  void _Deactivate(StateContext& context) override;

  std::span<uint8_t> GetBufferForImage(size_t requiredSize) override;
  void OnImageLoaded(int width, int height) override;
  void OnImageLoadCancelled() override;

  Bytes imageFile_;
  Vector2 imageSize_;
  bool imagePickComplete_ = false;
  bool picking_ = false;  // While current.
  std::optional<ReadPhoto> readAhead_;
  PictureWork::Job<ReadPhoto> reading_;  // What was picked or handed over, read beside the game.
};

// Shows the photo, and calls the mascot to search it.
class VisualiseSearch final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
};

// The mascot searches, with the music turned down, until its animation reaches a verdict.
class Searching : public State {
 protected:
  // True in the one frame in which the verdict is given.
  bool Search(const StateContext& context, std::string_view verdictState, const SAEffect* verdictSound);
  void _Deactivate(StateContext& context) override;

 private:
  void _Activate(StateContext& context) final;

  Handle<SASource> soundSource_;
  bool searchComplete_ = false;
};

class CodeFound final : public Searching {
  void _Process(StateContext& context) override;
};

class CodeNotFound final : public Searching {
  void _Process(StateContext& context) override;
  void _Deactivate(StateContext& context) override;
};

// Takes one frame to make the preview.
class CreatePlacementTexture final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
  void _Deactivate(StateContext& context) override;
};

// The player moves the world under the preview.
class WaitingForPlacement final : public State {
  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
  void _Deactivate(StateContext& context) override;
  void _OnPlace(StateContext& context) override;
};

// Stamps the area into the world, a part in each frame.
class DoPlacement final : public State {
  struct PlacementOrder {
    std::variant<Jelly, std::shared_ptr<JellyObject>> what;
    Vector2 position;
  };

  static constexpr size_t PLACEMENTS_PER_STEP = 64;

  void _Activate(StateContext& context) override;
  void _Process(StateContext& context) override;
  void _Deactivate(StateContext& context) override;
  void FillQueue(const AreaPreview& area);

  std::vector<PlacementOrder> placementQueue_;
  size_t placed_ = 0;
  float minimumPlacementTime_ = 0;
};

}  // namespace PhotoPlacement
}  // namespace kelmo
