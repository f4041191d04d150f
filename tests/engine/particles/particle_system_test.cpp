/*
 * Builds particle systems from recipe text, plays them for a set time or number of frames, and
 * checks how many particles are alive. Make opens the stage, fills the recipe and loads it, so a
 * recipe error surfaces there.
 */
#include "engine/particles/particle_system.h"

#include "engine/io/files.h"
#include "support/play.h"

namespace kelmo {
namespace {

class Particles : public Play {
 protected:
  ParticleSystem& Make(std::string_view text) {
    OpenEmptyStage();
    const TextTable table(text, "test.txt");
    for (const TextTable::Entry& entry : table.Entries()) recipe_.Add(entry);
    auto& system = SceneObject::Create("Effect").Add<ParticleSystem>();
    system.Load(recipe_);
    return system;
  }

 private:
  ParticleRecipe recipe_;
};

TEST_F(Particles, AOneShotPlaysUntilItsLastParticleHasGone) {
  ParticleSystem& system =
      Make("[Puff]\nduration 0.1\nsprite dot\nburst 5\nlife 0.5\n[Puff/ring]\nsprite ring\nburst 1");
  system.Play();
  // Play releases the bursts of both entries at once, 5 + 1, before a frame has passed.
  EXPECT_EQ(system.ParticleCount(), 6);
  Do("wait 0.75");
  // The five lived 0.5 seconds and are gone; the ring sets no life and outlasts them.
  EXPECT_EQ(system.ParticleCount(), 1);
  Do("wait 0.5");
  EXPECT_FALSE(system.IsPlaying());

  system.Emit(3);
  EXPECT_EQ(system.ParticleCount(), 3);
}

TEST_F(Particles, ALoopKeepsItsPaceHoweverOftenItIsRestarted) {
  ParticleSystem& system = Make("[Smoke]\nloop\nsprite cloud\nrate 10\nlife 1");
  for (int frame = 0; frame < 150; ++frame) {
    system.Play();
    Do("frames 1");
  }
  // Ten a second, each living one second, settles at about ten. Were Play to restart the pace,
  // frames shorter than 0.1 seconds would never get as far as a particle.
  EXPECT_NEAR(system.ParticleCount(), 10, 1);
  system.Stop();
  Do("wait 0.5");
  // Stop ends the supply but lets living particles age, so after half a lifetime about half
  // remain.
  EXPECT_NEAR(system.ParticleCount(), 5, 1);
  system.StopAndClear();
  EXPECT_FALSE(system.IsPlaying());
}

TEST_F(Particles, AMisspeltKeyIsRefused) { EXPECT_THROW(Make("[Puff]\nsprite dot\nbrust 5"), AssetError); }

}  // namespace
}  // namespace kelmo
