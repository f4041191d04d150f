#pragma once

#include <string>
#include <vector>

#include "engine/animation/pose.h"
#include "engine/io/text_table.h"

namespace kelmo {

struct AnimationEvent {
  float time = 0;
  std::string name;
  int value = 0;
};

// Keyed movement of named objects, relative to their rest poses.
// docs/content.md has the notation.
struct AnimationClip {
  struct Track {
    std::string object;  // Empty for the object that has the player.
    Channel channel = Channel::X;
    Curve curve;      // Over 0..1 of the clip.
    float shift = 0;  // Share of the clip by which the track runs late.

    float Evaluate(float progress) const { return curve.Evaluate(shift == 0 ? progress : Repeat(progress - shift, 1)); }
  };

  // How far through the clip a playback time is, in 0..1.
  float Progress(float time) const { return looping ? Repeat(time / length, 1) : Clamp01(time / length); }

  std::string name;
  float length = 1;
  bool looping = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;
};

// The clips of one model.
class ClipFile {
 public:
  static constexpr std::string_view kAnimatorEntry = "animator";

  explicit ClipFile(TextTable table);

  // "characters/pimbo" is clips/characters/pimbo.txt. It is read once and lives
  // as long as the process.
  static const ClipFile& Load(std::string_view name);

  std::span<const AnimationClip> Clips() const { return clips_; }
  const AnimationClip* Find(std::string_view name) const;
  const TextTable& Table() const { return table_; }

 private:
  AnimationClip ReadClip(const TextTable::Entry& entry) const;

  TextTable table_;
  std::vector<AnimationClip> clips_;
};

}  // namespace kelmo
