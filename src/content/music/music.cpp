/*
 * Registers MusicManager templates for two sets of pieces, outdoors and inside, which differ only
 * in the prefix of their file names and share the dance track.
 */
#include "content/music/music.h"

#include <fmt/format.h>

#include "engine/scene/template.h"
#include "engine/sound/audio_clip.h"
#include "world/audio/music_manager.h"

namespace kelmo {
namespace {

MusicManager& BuildMusic(std::string_view piece, SceneObject& object) {
  // The piece "inside" with the height "sky" gives music/inside_sky.ogg.
  const auto arrangement = [piece](std::string_view height) {
    return &AudioClip::Load(fmt::format("music/{}_{}.ogg", piece, height));
  };
  auto& music = object.Add<MusicManager>();
  music.SpaceMusic = arrangement("space");
  music.SkyMusic = arrangement("sky");
  music.NormalMusic = arrangement("normal");
  music.UndergroundMusic = arrangement("underground");
  music.DanceMusic = &AudioClip::Load("music/dance.ogg");
  // Well away from the ground, where the camera spends its time, so that the music does not keep changing.
  music.SpaceMusicLowerBound = 80;
  // The bounds have to fall from one to the next: 50 is sky, 0 is normal and -20, below them all,
  // is underground.
  music.SkyMusicLowerBound = 30;
  music.NormalMusicLowerBound = -10;
  music.Volume = 0.22f;
  music.CrossfadeTime = 1.5f;
  return music;
}

}  // namespace

void RegisterMusic() {
  Resources::AddTemplate<MusicManager>("Music/MusicManager", std::bind_front(BuildMusic, "outdoors"));
  Resources::AddTemplate<MusicManager>("Music/MusicManager_inside", std::bind_front(BuildMusic, "inside"));
}

}  // namespace kelmo
