#pragma once

#include <filesystem>
#include <vector>

#include "engine/graphics/image.h"
#include "platform/camera_roll.h"

namespace kelmo {

class DeviceLayer;

// The album is a folder of ordinary pictures, into which anything may have been copied.
class Album final : public CameraRoll {
 public:
  explicit Album(DeviceLayer& layer) : layer_(layer) {}

  // Its PNG and JPEG files, the newest first.
  static std::vector<std::filesystem::path> Photos();
  // Opaque, and no larger than `longestSide`. A file that is too large or broken gives a drawing of a torn photo.
  static Image Picture(const std::filesystem::path& file, int longestSide);

  // The folder was named when the program started.
  void SaveImageToCameraRoll(std::span<const uint8_t> png, std::string_view albumName) override;
  void OpenPhotoLibrary() override;
  void CopyAndScaleImage(const std::string& address) override;

 private:
  DeviceLayer& layer_;
  // A picture's address is its place in this list, since a file's name need not be the UTF-8 that JSON wants.
  std::vector<std::filesystem::path> offered_;
};

}  // namespace kelmo
