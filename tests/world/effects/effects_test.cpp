/*
 * Covers particle effects and the jellies' eyes, both of which are lent out and used again. The
 * effect tests fire slots of the shared hub and count frames until the particles show; the eye
 * tests take eyes from the pool, feed them a finger or a state, and watch which state follows.
 * Both look closely at what a reused copy still carries from its last use.
 */
#include "engine/io/text_table.h"
#include "engine/particles/particle_system.h"
#include "framework/pools/object_pool.h"
#include "support/world_play.h"
#include "world/effects/jelly_eye.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using Effects = WorldPlay;

TEST_F(Effects, CopiesTakeTurnsAndPlayTwoFrameEndsLater) {
  JelliesParticleHub& hub = Jellies::Particles();
  EffectSlot& slot = hub.StuckSplat;
  slot.poolSize = 3;
  // No copy has been made yet, so there is nothing to measure and the answer is -1.
  EXPECT_EQ(slot.LongestPartDuration(), -1);
  ParticleEffect* first = hub.FireEffect(slot, {1, 2, 0});
  ParticleEffect* stopped = hub.FireEffect(slot, {});
  // Stopped before its delayed start, which must then not happen at all.
  stopped->Stop();
  Do("frames 1");
  EXPECT_EQ(first->System().ParticleCount(), 0);
  Do("frames 1");
  EXPECT_GT(first->System().ParticleCount(), 0);
  EXPECT_FALSE(stopped->IsPlaying());
  EXPECT_GT(slot.LongestPartDuration(), 0);

  // With three copies, the third firing takes the last unused one and the fourth comes round to
  // the first.
  EXPECT_NE(hub.FireEffect(slot, {}), first);
  EXPECT_EQ(hub.FireEffect(slot, {}), first);
  ParticleHub::StopAllParticleEffects();
  // Longer than the two frames a start takes, so a start that was still due would show by now.
  Do("frames 3");
  EXPECT_FALSE(first->IsPlaying());

  EffectSlot empty;
  EXPECT_EQ(hub.FireEffect(empty, {}), nullptr);
}

TEST_F(Effects, ACopyThatWasDestroyedWithItsCarrierIsReplaced) {
  JelliesParticleHub& hub = Jellies::Particles();
  // With a single copy the next firing has to come back to the destroyed one.
  hub.SwimStrokeBubbles.poolSize = 1;
  hub.FireEffect(hub.SwimStrokeBubbles, {})->Object().Destroy();
  // Lets the destruction take effect before the slot is used again.
  Do("frames 1");
  const ParticleEffect* again = hub.FireEffect(hub.SwimStrokeBubbles, {});
  Do("frames 3");
  EXPECT_TRUE(again->IsPlaying());
}

TEST_F(Effects, EveryEffectOfTheTableShowsSomething) {
  const TextTable table = TextTable::Load("tables/effects.txt");
  EXPECT_EQ(table.Entries().size(), 25);
  for (const TextTable::Entry& entry : table.Entries()) {
    const auto& emitters = ParticleRecipe::Named(entry.Name()).emitters;
    // An entry with its own `burst` divides that among its emitters, so each needs a share.
    // Without one, each emitter needs a burst or a rate of its own, or it would show nothing.
    const bool thrown = entry.Find("burst") != nullptr;
    for (const EmitterRecipe& emitter : emitters) {
      EXPECT_TRUE(thrown ? emitter.share > 0 : emitter.burst > 0 || emitter.rate > 0) << entry.Name();
    }
  }
}

using Eyes = Effects;
using EyeState = JellyEye::State;

TEST_F(Eyes, AnEyeWakesLooksAtAMovingFingerAndSleepsWhenLeftAlone) {
  JellyEye& eye = *Jellies::ObjectPool().AcquireJellyEye();
  EXPECT_EQ(eye.CurrentState(), EyeState::WakingUp);
  Do("wait 0.6");
  // Fifteen seconds. The finger is reported again in each frame, and as long as it is, the eye may
  // not doze off.
  for (int frame = 0; frame < 900; ++frame) {
    eye.SetFingerPosition({3, 3});
    Game().Frames(1);
    ASSERT_EQ(eye.CurrentState(), EyeState::Idle);
  }
  // Right and up towards the finger, and out of the screen, as negative z faces the viewer.
  const Vector3 gaze = eye.PupilTrans->Rotation() * kForward;
  EXPECT_TRUE(gaze.x > 0.3f && gaze.y > 0.3f && gaze.z < 0);

  // How long an eye stays awake is left to chance, so this waits for sleep, but for five minutes
  // at most.
  for (int second = 0; second < 300 && eye.CurrentState() != EyeState::Asleep; ++second) Do("wait 1");
  EXPECT_EQ(eye.CurrentState(), EyeState::Asleep);
  EXPECT_EQ(eye.EyeRootTrans->LocalScale(), Vector3());
}

TEST_F(Eyes, WithNothingToWatchAnEyeGoesBackToIdling) {
  JellyEye& eye = *Jellies::ObjectPool().AcquireJellyEye();
  Do("wait 0.6");
  // Neither state has a target here, so the eye has to drop back by itself within two frames.
  for (const EyeState watching : {EyeState::FollowingFinger, EyeState::FollowCharacter}) {
    eye.SetCurrentState(watching);
    Do("frames 2");
    EXPECT_EQ(eye.CurrentState(), EyeState::Idle);
  }
}

TEST_F(Eyes, AnEyeFromTheInterfaceComesBackFitForTheWorld) {
  JellyEye* eye = Jellies::ObjectPool().AcquireJellyEye();
  eye->SetLayer(Layer::UI);
  eye->DeformScale = Vector3(2);
  eye->Object().SetLocalScale(0.5f);
  Jellies::ObjectPool().ReleaseJellyEye(eye);

  // It has to be the same eye, or the checks below would say nothing about resetting a used one.
  ASSERT_EQ(Jellies::ObjectPool().AcquireJellyEye(), eye);
  EXPECT_EQ(eye->PupilTrans->GetLayer(), Layer::Default);
  EXPECT_EQ(eye->DeformScale, Vector3(1));
  EXPECT_EQ(eye->Object().LocalScale(), Vector3(1));
}

TEST(EyeMoods, ASleepyEyeNodsOffMoreOftenThanItFollowsAFinger) {
  for (const auto& [sleepiness, state, percent] :
       {std::tuple{0.f, EyeState::FollowingFinger, 25}, {1.f, EyeState::FallingAsleep, 50}}) {
    int chosen = 0;
    for (int roll = 0; roll < 100; ++roll) {
      // Rolls of 0.005, 0.015 and so on to 0.995 cover the range evenly and stay off the round
      // borders, so the count is the percentage itself.
      chosen += JellyEye::ChooseNextState((static_cast<float>(roll) + 0.5f) / 100, sleepiness) == state ? 1 : 0;
    }
    EXPECT_EQ(chosen, percent);
  }
}

}  // namespace
}  // namespace kelmo
