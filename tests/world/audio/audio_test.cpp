/*
 * Checks recorded sound on two levels. The Sounds tests decode the clips themselves and look at
 * their peaks, seams and lengths, while the fixture tests play effects, loops and music in a
 * running world and then ask the sources, or the recorded mix, what came of it. In the listening
 * tests a script moves time on, and only what the mixer recorded meanwhile is measured. Loudness
 * in space is given as a share of a flat reading from the same test, so the music has to be off
 * before that reading is taken.
 */
#include <numeric>
#include <set>

#include "engine/io/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/sound/audio_source.h"
#include "engine/sound/vorbis_file.h"
#include "support/world_play.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/jellies_audio_hub_world_select.h"
#include "world/audio/music_beats.h"
#include "world/audio/music_manager.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"

namespace kelmo {
namespace {

using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::Le;
using testing::Lt;

// The largest 16-bit sample; the limits below are fractions of it.
constexpr int kFullScale = 32767;

// Samples widen to int before abs, so -32768 gives 32768 instead of overflowing. An empty span
// gives 0.
int Peak(std::span<const int16_t> values) {
  return std::accumulate(values.begin(), values.end(), 0, [](int peak, int v) { return std::max(peak, std::abs(v)); });
}

// Samples() counts per channel, so the buffer holds that many times the channels, interleaved. A
// short read fails here, before silence at the tail can pass for sound.
std::vector<int16_t> Decode(const AudioClip& clip) {
  std::vector<int16_t> values(static_cast<size_t>(clip.Samples()) * clip.Channels());
  EXPECT_EQ(VorbisFile(clip.Path()).Read(values).size(), values.size());
  return values;
}

// The step from a loop's last sample to its first is no larger than the steps near them.
void ExpectNoSeam(const AudioClip& clip) {
  // Only the first channel is followed: the indices used are multiples of the stride. The clip
  // needs at least 2000 samples per channel, or `last - away` would drop below zero.
  const std::vector<int16_t> values = Decode(clip);
  const size_t stride = clip.Channels();
  // The modulo joins the end to the start, so step(last) is the jump from the last sample to the
  // first, and step(last + away) lies near the beginning.
  const auto step = [&](size_t at) {
    return std::abs(values[(at + stride) % values.size()] - values[at % values.size()]);
  };
  const size_t last = values.size() - stride;
  // The floor of 163 keeps a very quiet passage round the seam from making a harmless small step
  // look large.
  int usual = kFullScale / 200;
  for (size_t away = stride; away < 2000 * stride; away += stride)
    usual = std::max({usual, step(last - away), step(last + away)});
  EXPECT_LE(step(last), usual) << clip.Path();
}

TEST(Sounds, EveryRecipeIsHeardAndNoneStartles) {
  // Each of these throws if a field of its table has no sound.
  const JelliesAudioHubGame game;
  const JelliesAudioHubWorldSelect menus;
  EXPECT_EQ(game.GetSoundEffectFromId(898'628'088), game.CrumblingJellyReappears);
  // An id that no sound has gives null rather than an error.
  EXPECT_EQ(game.GetSoundEffectFromId(1), nullptr);

  for (const std::string& file : Assets::List("sounds")) {
    const TextTable recipes = TextTable::Load(file);
    for (const TextTable::Entry& recipe : recipes.Entries()) {
      // A name that is not a loop's gives null here and is then looked up as an effect.
      const SABase* loop = SALoop::Find(recipe.Name());
      for (const AudioClip* clip :
           (loop ? *loop : static_cast<const SABase&>(SAEffect::Named(recipe.Name()))).Clips()) {
        // Above 655, so that it can be heard, and at most 16383, half of full scale.
        EXPECT_THAT(Peak(Decode(*clip)), testing::AllOf(testing::Gt(kFullScale / 50), testing::Le(kFullScale / 2)))
            << clip->Path();
        // Effects are let off, since their end is not joined to their start.
        if (loop) ExpectNoSeam(*clip);
      }
    }
  }
}

TEST(Sounds, TheMusicLoopsWithoutASeamAndKeepsItsMeasures) {
  for (const std::string& path : Assets::List("music")) ExpectNoSeam(AudioClip::Load(path));
  for (const char* piece : {"outdoors", "inside"}) {
    // The pieces for the other heights must match the normal one sample for sample in length, so
    // that a position in one exists in the others too.
    const auto samples = [&](const char* height) {
      return AudioClip::Load(fmt::format("music/{}_{}.ogg", piece, height)).Samples();
    };
    // At least 45 seconds at the mixer's rate.
    EXPECT_GE(samples("normal"), 45 * Mixer::kFrequency);
    for (const char* height : {"space", "sky", "underground"}) EXPECT_EQ(samples(height), samples("normal"));
  }
  EXPECT_EQ(AudioClip::Load("music/menu.ogg").Samples() % 32, 0);
  // The dance track is 64 beats long, so its loop closes on a beat.
  EXPECT_NEAR(AudioClip::Load("music/dance.ogg").Length() / MusicManager::TimeBetweenBeats(), 64, 1e-3);
}

using Tuning = WorldPlay;

// Each case gives a recipe's settings and the caller's wishes, then the range in which volume and
// pitch must land. A sound's `base` multiplies the caller's volume. Its `shift` is added to its
// own pitch, but a pitch that the caller names replaces both.
TEST_F(Tuning, EachPlayingTakesTheSoundsOwnSettingsAndVariesOnlyWhereItAsks) {
  SimplyAudio& audio = Jellies::Audio();
  struct Case {
    const char* settings;
    float volume, pitch;  // As the caller asks.
    Vector2 heardVolume, heardPitch;
    int priority;
    AudioSpace space;
  };
  for (const Case& tuned : {
           // Volume 0.5 asked times base 0.5 is 0.25, and pitch 1 plus shift 0.25 is 1.25. In the
           // next case the caller's 1.5 stands and the shift is left out. In the fourth, 0.9 to
           // 1.1 moves up by 0.1 to 1 to 1.2, and 0.6 to 0.8 halves to 0.3 to 0.4.
           Case{"", 1, SimplyAudio::kOwnPitch, {1, 1}, {1, 1}, 128, {}},
           Case{"priority 40\nshift 0.25\nbase 0.5",
                0.5f,
                SimplyAudio::kOwnPitch,
                {0.25f, 0.25f},
                {1.25f, 1.25f},
                40,
                {}},
           Case{"shift 0.25\nbase 0.5", 1, 1.5f, {0.5f, 0.5f}, {1.5f, 1.5f}, 128, {}},
           Case{"pitch 0.9 1.1\nvolume 0.6 0.8\nshift 0.1\nbase 0.5",
                1,
                SimplyAudio::kOwnPitch,
                {0.3f, 0.4f},
                {1, 1.2f},
                128,
                {}},
           Case{"doppler 0.5\nrolloff linear\ndistance 2 30\nspread 90",
                1,
                SimplyAudio::kOwnPitch,
                {1, 1},
                {1, 1},
                128,
                {.dopplerLevel = 0.5f,
                .rolloffMode = RolloffMode::Linear,
                .minDistance = 2,
                .maxDistance = 30,
                .spread = 90}},
       }) {
    const SAEffect sound(TextTable(std::string("[JellyGrab]\ntakes 0\n") + tuned.settings, "tuning.txt")["JellyGrab"]);
    // Sets, so that their size tells how many different values came up in twenty playings.
    std::set<float> volumes, pitches;
    for (int playing = 0; playing < 20; ++playing) {
      const SASource& source = *audio.PlayEffect(&sound, tuned.volume, tuned.pitch);
      EXPECT_EQ(source.Priority(), tuned.priority) << tuned.settings;
      const AudioSpace& space = source.Source().Space();
      EXPECT_EQ(std::tuple(space.dopplerLevel, space.rolloffMode, space.minDistance, space.maxDistance, space.spread),
                std::tuple(tuned.space.dopplerLevel, tuned.space.rolloffMode, tuned.space.minDistance,
                           tuned.space.maxDistance, tuned.space.spread))
          << tuned.settings;
      volumes.insert(source.Source().Volume());
      pitches.insert(source.Source().Pitch());
    }
    // Pitch alone decides this for both checks, so a new case must vary both or neither.
    const bool varies = tuned.heardPitch.x != tuned.heardPitch.y;
    EXPECT_EQ(volumes.size() > 1, varies) << tuned.settings;
    EXPECT_EQ(pitches.size() > 1, varies) << tuned.settings;
    // The margin is for float rounding at the ends of the range.
    EXPECT_THAT(volumes, Each(AllOf(Ge(tuned.heardVolume.x - 1e-6f), Le(tuned.heardVolume.y + 1e-6f))));
    EXPECT_THAT(pitches, Each(AllOf(Ge(tuned.heardPitch.x - 1e-6f), Le(tuned.heardPitch.y + 1e-6f))));
  }
  // An unknown rolloff, a nearest distance of zero, and a farthest distance below the nearest are
  // refused when the effect is built, not when it plays.
  for (const char* wrong : {"rolloff sideways", "distance 0 5", "distance 5 2"}) {
    const TextTable table(std::string("[JellyGrab]\ntakes 0\n") + wrong, "tuning.txt");
    EXPECT_THROW(SAEffect{table["JellyGrab"]}, AssetError) << wrong;
  }
}

// So that fast building makes a tune rather than one note again and again.
TEST(Sounds, TheSoundsOfBuildingVaryALittleAndTheButtonsDoNot) {
  const JelliesAudioHubGame sounds;
  for (const SAEffect* building : {sounds.JellyPlace, sounds.JellyConnect, sounds.JellyMerge, sounds.JellyGrab,
                                   sounds.JellyDelete, sounds.PaintToolPaintJelly, sounds.EraserEatsJelly}) {
    EXPECT_TRUE(building->RandomPitch && building->RandomVolume) << building->Name();
    // A semitone is a ratio of about 1.059, so 1.02 from lowest to highest is about a third of
    // one.
    EXPECT_THAT(building->PitchRange.y / building->PitchRange.x, Lt(1.02f)) << "out of tune: " << building->Name();
  }
  for (const SAEffect* tuned : {sounds.PaintToolNote, sounds.BackButton, sounds.CharacterSelected})
    EXPECT_FALSE(tuned->RandomPitch || tuned->RandomVolume) << tuned->Name();
}

// Turns recording on and measures the mix. The helpers remember how long the recording was, run
// the script, and look only at what was added, so sounds from before the script count only as far
// as they still ring.
class Listening : public WorldPlay {
 protected:
  void SetUp() override {
    // Set before the world is opened, so that the recording is there from the start.
    options.record = true;
    WorldPlay::SetUp();
  }

  // The peak of what is mixed while the script runs.
  int Hear(std::string_view script) {
    const size_t start = Game().Recording().size();
    Do(script);
    return Peak(std::span(Game().Recording()).subspan(start));
  }

  // And lets the characters finish their greetings.
  void TurnMusicOff() {
    Preferences::SetInt("music_enabled", 0);
    View().SetCurrentPosition({200, 0});
    Do("pause; resume; wait 2");
  }

  static std::string Track() { return Jellies::MusicManager().CurrentClip()->Path(); }

  // The peaks of the left and the right speaker while the script runs.
  std::pair<int, int> HearBothSides(std::string_view script) {
    const size_t start = Game().Recording().size();
    Do(script);
    std::pair<int, int> peaks;
    const std::span<const int16_t> heard = std::span(Game().Recording()).subspan(start);
    // Left and right alternate. The bound skips a last sample without a partner.
    for (size_t i = 0; i + 1 < heard.size(); i += 2) {
      peaks.first = std::max(peaks.first, std::abs(static_cast<int>(heard[i])));
      peaks.second = std::max(peaks.second, std::abs(static_cast<int>(heard[i + 1])));
    }
    return peaks;
  }

  // Dither is all that is left of silence.
  static constexpr int kSilence = 2;
  // On one side alone, a sound is as loud in that speaker as in both when it is in the middle, and more.
  static constexpr float kOneSide = 1 / 0.596f;
};

// Ten voices are shared by all effects. Once they are taken, a new effect pushes out an older one,
// and one that asks to be kept goes only when every voice asks the same.
TEST_F(Listening, TwentySoundsAtOnceDoNotClipAndThoseThatAskAreLeftToFinish) {
  TurnMusicOff();
  EXPECT_LE(Hear("wait 0.5"), kSilence);
  SimplyAudio& audio = Jellies::Audio();
  const int kept = audio.PlayEffect(Jellies::Sounds().EnterDoor)->PlayID();
  const int first = audio.PlayEffect(Jellies::Sounds().JellyPlace)->PlayID();
  // With the two above this makes twenty playings for ten voices.
  for (int i = 0; i < 18; ++i) audio.PlayEffect(&SAEffect::Named("objects/Bomb"), 1, 1);
  EXPECT_FALSE(audio.IsEffectPlaying(first));
  EXPECT_FALSE(audio.IsEffectPlaying(kept)) << "when all ten ask to be kept, the next is taken all the same";
  // Ten loud sounds added up would pass full scale; the mix has to stay between 10922 and 16383.
  EXPECT_THAT(Hear("wait 2"), testing::AllOf(testing::Gt(kFullScale / 3), testing::Le(kFullScale / 2)))
      << "turned down together, to -6 dBFS at most";

  const int again = audio.PlayEffect(Jellies::Sounds().EnterDoor)->PlayID();
  std::set<const AudioClip*> takes;
  // Twenty ordinary sounds come after the door's, so its voice must outlast them. They also have
  // to go through every take of the sound.
  for (int i = 0; i < 20; ++i) takes.insert(audio.PlayEffect(Jellies::Sounds().JellyPlace)->Source().Clip());
  EXPECT_EQ(takes.size(), Jellies::Sounds().JellyPlace->Clips().size());
  Do("wait 0.5");
  // Still running after half a second, with its clock in step, so it was neither taken nor started
  // over.
  EXPECT_NEAR(audio.TimeForEffect(again), 0.5f, 0.02f);
  audio.StopEffectByPlayId(again);
  Do("wait 0.1");
  EXPECT_LE(Hear("wait 0.2"), kSilence);
}

// The delay is 0.2 seconds: at 0.15 nothing plays yet, at 0.25 the sound does. An id is given at
// once, before the sound starts, which is what lets it be called off while it waits.
TEST_F(Listening, ADelayedEffectWaitsAndCanBeCalledOffMeanwhile) {
  // A copy, so that the delay does not stay on the shared recipe.
  SAEffect late = *Jellies::Sounds().DoorOpens;
  late.Delay = 0.2f;
  SimplyAudio& audio = Jellies::Audio();
  const int kept = audio.PlayEffect(&late)->PlayID();
  const int calledOff = audio.PlayEffect(&late)->PlayID();
  audio.PlayEffect(&late, Vector3(1));
  audio.StopEffectByPlayId(calledOff);
  Do("wait 0.15");
  EXPECT_FALSE(audio.IsEffectPlaying(kept));
  Do("wait 0.1");
  EXPECT_TRUE(audio.IsEffectPlaying(kept));
  EXPECT_FALSE(audio.IsEffectPlaying(calledOff));
  // Ids are handed out in order, so the placed playing, started right after the one called off,
  // has the next number.
  EXPECT_TRUE(audio.IsEffectPlaying(calledOff + 1)) << "the one with a place has only now taken its voice";
}

// Heard from the middle of the view. Each playing is measured against the same sound played flat.
TEST_F(Listening, ASoundPlayedAtAPlaceIsHeardFromThereByItsOwnDistancesAndSpread) {
  TurnMusicOff();
  const auto sound = [](const char* settings) {
    return SAEffect(TextTable(std::string("[JellyGrab]\ntakes 0\n") + settings, "space.txt")["JellyGrab"]);
  };
  // At spread 180 a sound to one side still comes evenly from both speakers, which leaves distance
  // as the only difference. The other keeps the default rolloff and spread, and so shows the
  // panning.
  const SAEffect even = sound("rolloff linear\ndistance 1 9\nspread 180");
  const SAEffect aside = sound("distance 1 9");
  SimplyAudio& audio = Jellies::Audio();
  const Vector2 ear = View().GetCurrentPosition();
  audio.PlayEffect(&even);
  const auto [flat, flatRight] = HearBothSides("wait 0.5");
  // An assertion, because each ratio below is divided by this reading.
  ASSERT_NEAR(flat, flatRight, flat / 100.);

  struct Case {
    const SAEffect* sound;
    Vector2 away;
    float left, right;  // Of the flat peak.
  };
  // Linear from 1 to 9: five away is (9 - 5) / (9 - 1) = 0.5, and twelve away is silent. By
  // default, four away is 1/4, here all on the left and so times 1.68, about 0.42. Twenty away is
  // held at the farthest distance, 1/9, and being straight above it is equal on both sides.
  for (const Case& heard : {Case{&even, {0, 0}, 1, 1}, Case{&even, {5, 0}, 0.5f, 0.5f}, Case{&even, {0, -12}, 0, 0},
                            Case{&aside, {-4, 0}, 0.25f * kOneSide, 0}, Case{&aside, {0, 20}, 1 / 9.f, 1 / 9.f}}) {
    audio.PlayEffect(heard.sound, Vector3(ear + heard.away, 0));
    const auto [left, right] = HearBothSides("wait 0.5");
    const std::string where = fmt::format("{}, {} away", heard.away.x, heard.away.y);
    EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(flat), heard.left, 0.06f) << where;
    EXPECT_NEAR(static_cast<float>(right) / static_cast<float>(flat), heard.right, 0.06f) << where;
  }
  audio.PlayEffect(&even);
  EXPECT_NEAR(HearBothSides("wait 0.5").first, flat, flat / 100.) << "a voice that was placed is flat again";
}

// A pop is heard from where it is seen, four cells to the left, with no sound at all from the right.
TEST_F(Listening, AnEffectsSoundIsHeardFromWhereItPops) {
  TurnMusicOff();
  const SAEffect pop(TextTable("[JellyGrab]\ntakes 0\n", "pop.txt")["JellyGrab"]);
  // The flat reading, taken before the same sound is given to the particle effect.
  Jellies::Audio().PlayEffect(&pop);
  const int flat = HearBothSides("wait 0.5").first;

  JelliesParticleHub& hub = Jellies::Particles();
  hub.StuckSplat.SoundEffect = &pop;
  // Four cells away is a quarter as loud, and with all of it on the left about 0.42 of the flat
  // peak.
  hub.FireEffect(hub.StuckSplat, Vector3(View().GetCurrentPosition() + Vector2(-4, 0), 0));
  const auto [left, right] = HearBothSides("wait 0.5");
  EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(flat), 0.25f * kOneSide, 0.06f);
  EXPECT_LE(right, kSilence);
}

// The pitch rises as the view closes in on a sound, as much as the sound's Doppler level asks.
TEST_F(Listening, ASoundAtAPlaceRisesAsTheViewClosesInOnIt) {
  TurnMusicOff();
  // The view moves one unit a frame, 60 a second, so at full level the pitch is (343 + 60) / 343,
  // about 1.175. At level 0 it stays 1.
  for (const auto& [level, pitch] : {std::pair{1.f, 403 / 343.f}, {0.f, 1.f}}) {
    SAEffect sound = *Jellies::Sounds().JellyGrab;
    sound.DopplerLevel = level;
    Jellies::Audio().PlayEffect(&sound, Vector3(View().GetCurrentPosition() + Vector2(9, 0), 0));
    // The voice is found by its state: placed, and playing now.
    const SASource* source = nullptr;
    Scenes::All().ForEachInChildren<SASource>([&](const SASource& each) {
      if (each.Source().IsPlaced() && each.Source().IsPlaying()) source = &each;
    });
    ASSERT_TRUE(source);
    // Four steps of the nine, so the view is still closing in when the pitch is read and has not
    // passed the sound.
    for (int frame = 0; frame < 4; ++frame) {
      View().SetCurrentPosition(View().GetCurrentPosition() + Vector2(1, 0));
      Do("frames 1");
    }
    EXPECT_NEAR(source->Source().Heard().pitch, pitch, 0.005f) << "level " << level;
    // Time for this sound to end, so that the next round's search finds its own.
    Do("wait 1");
  }
}

// A loop lives on being asked for. Asking with null takes a free source, asking with the held one
// keeps it going, and a source that nobody asks for falls silent and is free again.
TEST_F(Listening, ALoopSoundsForAsLongAsItIsAskedFor) {
  TurnMusicOff();
  const auto ask = [](SASource* held) { return Jellies::Audio().PlayLoop(Jellies::Sounds().MagicJellyLoop, held); };
  SASource* held = ask(nullptr);
  // Counts from 1, as the held loop already has one of the sources. The request after these finds
  // none left and gets null.
  for (int i = 1; i < SimplyAudio::LoopSrcCount; ++i) EXPECT_TRUE(ask(nullptr));
  EXPECT_FALSE(ask(nullptr));
  // Two seconds of asking each frame have to give back the same source, not a new one.
  for (int frame = 0; frame < 120; ++frame, Do("frames 1")) EXPECT_EQ(ask(held), held);
  // It still sounds just after the last request, and is silent half a second later.
  EXPECT_GT(Hear("wait 0.2"), 500);
  Do("wait 0.3");
  EXPECT_LE(Hear("wait 0.2"), kSilence);
  EXPECT_TRUE(ask(nullptr));
}

TEST_F(Listening, TheMusicFollowsTheCamerasHeightWithoutABreakAndFadesOnLeaving) {
  for (const auto& [y, track] : {std::pair{30.f, "normal"}, {31.f, "sky"}, {90.f, "space"}, {-20.f, "underground"}}) {
    View().SetCurrentPosition({200, y});
    // Four half seconds in a row, beginning right at the change, so that a gap as long as one of
    // them would show.
    for (int i = 0; i < 4; ++i) EXPECT_GT(Hear("wait 0.5"), 300) << track;
    EXPECT_EQ(Track(), fmt::format("music/outdoors_{}.ogg", track));
  }
  const int playing = Hear("wait 0.5");
  Jellies::Instance()->LeaveGame();
  Do("wait 0.7");
  // The music is faded down rather than cut, so it is compared with its own peak from before
  // leaving.
  EXPECT_LT(Hear("wait 0.1"), playing / 3);
}

TEST_F(Listening, TheDanceTrackKeepsTheBeatForAsLongAsItIsAskedFor) {
  MusicManager& music = Jellies::MusicManager();
  // The request holds for the frame it is made in, so it is repeated each frame.
  for (int frame = 0; frame < 100; ++frame, Do("frames 1")) music.ShouldPlayDanceMusic();
  EXPECT_EQ(Track(), "music/dance.ogg");
  // After 100 frames the track has run 100/60 seconds; what is left after whole beats is the time
  // since the last one. It matches only if the track began with the first request.
  EXPECT_NEAR(music.TimeSinceLastBeat(), std::fmod(100.f / 60, MusicManager::TimeBetweenBeats()), 0.005f);
  // One frame without a request is enough to bring the usual music back.
  Do("frames 1");
  EXPECT_EQ(Track(), "music/outdoors_normal.ogg");
}

TEST_F(Play, TheMenuTuneCountsItsBeatsRoundTheLoop) {
  OpenEmptyStage();
  auto& source = SceneObject::Create("Music").Add<AudioSource>();
  source.SetClip(&AudioClip::Load("music/menu.ogg"));
  source.SetLoop(true);
  source.Play();
  auto& beats = source.Object().Add<MusicBeats>();
  beats.SetAudioSource(source);
  std::string counted;
  beats.OnBeat.Subscribe(beats, [&](int beat) { counted += std::to_string(beat); });
  // One whole pass and two seconds of the next.
  Do(fmt::format("wait {}", source.Clip()->Length() + 2));
  // Four rounds of 0 to 7 and then 0 and 1, 34 beats in all, with none dropped or doubled where
  // the loop wraps.
  EXPECT_EQ(counted, "0123456701234567012345670123456701");
}

}  // namespace
}  // namespace kelmo
