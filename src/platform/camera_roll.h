#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/pictures/image.h"
#include "platform/device_service.h"

namespace kelmo {

// The device's photo album. It answers every request by a message to the object named kListener, whose text is a JSON
// object with a "status" and, where there is one, a "payload".
class CameraRoll : public DeviceService<CameraRoll> {
 public:
  static constexpr const char* kListener = "VimoCameraNative";
  static constexpr const char* kDidSave = "DidSaveImageToCameraRollCallback";
  static constexpr const char* kDidPrepare = "AndroidDidPrepareImageForScalingCallback";
  static constexpr const char* kDidLoad = "DidLoadImageFromCameraRollCallback";
  static constexpr const char* kDidRequestAccess = "DidRequestCameraRollSaveAccessCallback";

  // Answers kDidSave.
  virtual void SaveImageToCameraRoll(std::span<const uint8_t> png, std::string_view albumName) = 0;
  // Lets the player pick. Answers kDidPrepare with the picture's address, or kDidLoad if she picks none.
  virtual void OpenPhotoLibrary() = 0;
  // Answers kDidLoad with the path of a copy that is small enough to handle.
  virtual void CopyAndScaleImage(const std::string& address) = 0;

  // How the album shows a picture: opaque, and white where it was see-through, whatever colours lay hidden there.
  static void PutOnWhite(Image& picture) {
    picture.Premultiply();
    for (auto& [r, g, b, a] : picture.Pixels()) {
      for (uint8_t* channel : {&r, &g, &b}) *channel += 255 - a;
      a = 255;
    }
  }

  // For a device that has to ask for permissions.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void GoToSettings() {}
};

}  // namespace kelmo
