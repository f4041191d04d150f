#pragma once

#include "engine/io/files.h"
#include "engine/scene/component.h"
#include "sharing/camera_roll/vimo_camera.h"

namespace kelmo {

// Hands the photo that the player picks from the album to whoever asked last, as the bytes of a PNG file. It goes with
// its scene, and an answer that comes after that is dropped.
class NativeImagePicker final : public Component {
 public:
  static constexpr const char* GAME_OBJECT_NAME = "PhotoPicker";
  static constexpr const char* METHOD_NAME = "PickedPhoto";

  class ImagePickingHandler : public Tracked {
   public:
    virtual ~ImagePickingHandler() = default;
    virtual std::span<uint8_t> GetBufferForImage(size_t requiredSize) = 0;
    virtual void OnImageLoaded(int width, int height) = 0;  // The buffer now holds the file.
    virtual void OnImageLoadCancelled() = 0;
  };

  static void SelectImage(ImagePickingHandler& handler);

 private:
  static void OnLoaded(VimoCamera::LoadState state, const Image* picture);
  // Makes the file beside the game, and then tells that it is held.
  Routine Hold(Image picture);
  bool OnMessage(std::string_view method, std::string_view text) override;
  void PickedPhoto(std::string_view json);

  static inline Handle<NativeImagePicker> instance;
  Handle<ImagePickingHandler> currentHandler_;
  Bytes currentImage_;
};

}  // namespace kelmo
