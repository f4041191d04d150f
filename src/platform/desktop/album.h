#pragma once

#include <filesystem>
#include <vector>

#include "engine/pictures/picture_work.h"
#include "platform/camera_roll.h"

namespace kelmo {

class DeviceLayer;

// The album is a folder of ordinary pictures, into which anything may have been copied.
class Album final : public CameraRoll {
 public:
  // Takes away the drafts of photos that a kill left.
  explicit Album(DeviceLayer& layer);

  // Its PNG and JPEG files, the newest first.
  static std::vector<std::filesystem::path> Photos();
  // A photo as the album shows it: opaque, and no larger than `longestSide`. A file that is too large or broken, or
  // would take more than `mostWorkingBytes` to decode, gives a drawing of a torn photo.
  struct Print {
    Image picture;
    bool torn = false;
  };
  // Read and decoded beside the game.
  static PictureWork::Job<Print> Develop(std::filesystem::path file, int longestSide, int64_t mostWorkingBytes = 0);
  // Names the file of a torn photo in the log, once for each file, though the picker and the pick each read it: a
  // parent who looks for it knows it by its name.
  static void NameIfTorn(bool torn, const std::filesystem::path& file);

  // The folder was named when the program started. The photo is written beside the game, and answered once the disk
  // holds it.
  void SaveImageToCameraRoll(std::span<const uint8_t> png, std::string_view albumName) override;
  void OpenPhotoLibrary() override;
  void CopyAndScaleImage(const std::string& address) override;

 private:
  static Print Developed(const std::filesystem::path& file, int longestSide, int64_t mostWorkingBytes);
  // Answers with the copy's file once it is written.
  static Routine Copy(std::filesystem::path photo);

  DeviceLayer& layer_;
  // A picture's address is its place in this list, since a file's name need not be the UTF-8 that JSON wants.
  std::vector<std::filesystem::path> offered_;
};

}  // namespace kelmo
