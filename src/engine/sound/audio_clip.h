#pragma once

#include <memory>
#include <string>

#include "engine/io/files.h"

namespace kelmo {

// A baked sound. Short ones are decoded when first played; long ones are decoded as they play.
class AudioClip {
 public:
  // From an Ogg Vorbis asset such as "music/menu.ogg". Throws AssetError.
  static const AudioClip& Load(std::string_view assetPath);

  const std::string& Path() const { return path_; }
  int Samples() const { return samples_; }
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  float Length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

 private:
  explicit AudioClip(std::string path);

  std::string path_;
  int samples_ = 0;
  int frequency_ = 1;
  int channels_ = 1;
};

}  // namespace kelmo
