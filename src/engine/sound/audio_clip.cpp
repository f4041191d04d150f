/*
 * Reads a sound's length and format from its file and keeps one clip for each path.
 */
#include "engine/sound/audio_clip.h"

#include <map>

#include "engine/sound/vorbis_file.h"

namespace kelmo {

AudioClip::AudioClip(std::string path) : path_(std::move(path)) {
  const VorbisFile file(path_);
  samples_ = file.Samples();
  frequency_ = file.Frequency();
  channels_ = file.Channels();
  // Playing clamps its start to Samples() - 1, which needs at least one sample.
  if (samples_ < 1) throw AssetError("The sound " + path_ + " is empty.");
}

const AudioClip& AudioClip::Load(std::string_view assetPath) {
  // Map entries do not move, so returned references outlast later loads.
  static std::map<std::string, AudioClip, std::less<>> loaded;
  const auto known = loaded.find(assetPath);
  return (known != loaded.end() ? known : loaded.emplace(assetPath, AudioClip(std::string(assetPath))).first)->second;
}

}  // namespace kelmo
