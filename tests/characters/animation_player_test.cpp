/*
 * Checks how the animation player moves between the intro, main and outro clips of its sets. The
 * fixture keeps the clips and the sets as members, and the sets point to the clips; a test fills
 * the sets it needs, lets Start build a figure around them, then requests sets and lets game time
 * pass. The last test builds a real figure instead and drives it by keys.
 */
#include "characters/character/animation/character_animation_player.h"
#include "characters/character/animation/character_animation_test.h"
#include "characters/character/jcharacter_blueprint.h"
#include "content/characters/character_templates.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "framework/lifecycle/root.h"
#include "support/world_play.h"
#include "world/audio/music_manager.h"

namespace kelmo {
namespace {

using enum CharacterAnimationSet::Id;

// A player whose sets are empty until a test fills them, but for an idle.
class Sets : public WorldPlay {
 protected:
  // Init registers the player as a sub-component; Start hands over the sets before the set-up that
  // runs it.
  struct Owner : MasterBehaviour {
    void Init() override { AddSubComponent(player); }
    CharacterAnimationPlayer player;
  };

  CharacterAnimationPlayer& Start() {
    SceneObject& object = SceneObject::Create("Figure");
    object.Add<ClipPlayer>();
    auto& owner = object.Add<Owner>();
    owner.player.CharacterAnimation = &all;
    Root::SetUpNow(owner);
    return owner.player;
  }

  const AnimationClip idle{"idle", 1, true};
  const AnimationClip intro{"intro", 0.5f};
  const AnimationClip main{"main", 1};
  const AnimationClip outro{"outro", 0.5f};
  CharacterAnimationSet all = [this] {
    CharacterAnimationSet sets;
    sets.Sets[Idle].Mains = {&idle};
    return sets;
  }();
};

TEST_F(Sets, OneThatDoesNotLoopPlaysThroughAndReturnsToIdle) {
  // The empty entries among the mains are passed over. The clips last 0.5 + 1 + 0.5 = 2 seconds,
  // so a wait of 3 reaches the idle.
  all.Sets[Greet] = {.Intro = &intro, .Loop = false, .Mains = {nullptr, &main, nullptr}, .Outro = &outro};
  CharacterAnimationPlayer& player = Start();
  std::vector<std::string> played;
  player.StartedPlayingNewClip = [&] { played.push_back(player.CurrentClip()->name); };
  player.Request(Greet);
  Do("wait 3");
  EXPECT_THAT(played, testing::ElementsAre("intro", "main", "outro", "idle"));
  // The callback refers to the local list, which is gone once the test body ends, so it must be
  // taken off first.
  player.StartedPlayingNewClip = nullptr;
}

TEST_F(Sets, OnlyStandingStillWaitsForTheLanding) {
  all.Sets[Fall] = {.Mains = {&main}, .Outro = &outro};
  all.Sets[Walk].Mains = {&intro};
  CharacterAnimationPlayer& player = Start();
  // From a fall, Idle goes through the outro while Walk cuts straight to its own clip. The closing
  // wait outlasts the outro before the next round.
  for (const auto& [next, clip] : {std::pair{Idle, &outro}, {Walk, &intro}}) {
    player.Request(Fall);
    Do("frames 5");
    player.Request(next);
    Do("frames 2");
    EXPECT_EQ(player.CurrentClip(), clip);
    Do("wait 1");
  }
}

TEST_F(Sets, ForcingStartsTheSameClipOverAndIsHarmlessWithoutOne) {
  // With no clip to play, forcing and setting the time must both leave the time at 0.
  all.Sets[Idle].Mains = {nullptr};
  all.Sets[SwimStroke].Mains = {&main};
  CharacterAnimationPlayer& player = Start();
  Do("frames 2");
  player.ForcePlay();
  player.SetAnimationTime(1);
  EXPECT_EQ(player.GetAnimationTime(), 0);

  player.Request(SwimStroke);
  Do("wait 0.5");
  EXPECT_GT(player.GetAnimationTime(), 0.4f);
  player.ForcePlay();
  EXPECT_EQ(player.GetAnimationTime(), 0);
}

TEST_F(Sets, ADanceLastsAWholeNumberOfBeats) {
  AnimationClip dance{"dance", 1, true};
  all.Sets[DanceIdle].Mains = {&dance};
  CharacterAnimationPlayer& player = Start();
  player.Request(DanceIdle);
  Do("frames 2");
  // The length is rounded to whole beats, but to no fewer than one: 2.2 beats are fitted into 2 at
  // speed 1.1, 3.6 into 4 at 0.9, and 0.4 into 1 at 0.4.
  for (const auto& [beats, speed] : {std::pair{2.2f, 1.1f}, {3.6f, 0.9f}, {0.4f, 0.4f}}) {
    dance.length = beats * MusicManager::TimeBetweenBeats();
    player.UpdateAnimationSpeed({}, {}, 1);
    EXPECT_NEAR(player.AnimationSpeed(), speed, 1e-4f);
  }
}

TEST_F(Sets, TheKeyboardHarnessPlaysARealFigure) {
  SceneObject& object = SceneObject::Create("Figure");
  auto& harness = object.Add<CharacterAnimationTest>();
  BuildCharacterFigure(object, "Qwill", harness.View, harness.AnimationPlayer);
  Root::SetUpNow(harness);
  Do("frames 2");
  const struct {
    std::vector<Key> keys;
    CharacterAnimationSet::Id set;
  } cases[] = {{{Key::H}, Greet},    {{Key::Left}, Walk}, {{Key::Right, Key::C}, Crawl},
               {{Key::Space}, Idle}, {{Key::S}, Special}, {{Key::Up}, Jump},
               {{Key::Down}, Fall}};
  for (const auto& [keys, set] : cases) {
    // Each case lets its keys go again, so that they do not mix with those of the next.
    for (const bool down : {true, false}) {
      for (const Key key : keys) Game().GetEngine().GetInput().PushKey(key, down);
      Do("frames 2");
      if (down) EXPECT_TRUE(harness.AnimationPlayer.IsPlaying(set)) << CharacterAnimationSet::kNames[set];
    }
  }
}

}  // namespace
}  // namespace kelmo
