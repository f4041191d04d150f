/*
 * Checks the gain, pan and pitch that HearFrom works out from where a source and a listener are
 * and how they move, and the velocity that AudioPlace takes from a change of position.
 */
#include <gtest/gtest.h>

#include "engine/sound/audio_space.h"

namespace kelmo {
namespace {

// The listener stands at the origin with +x to its right; each source is where the case puts it.
TEST(Hearing, ASourceIsHeardByItsDistanceItsSideAndHowFastItComesOrGoes) {
  using enum RolloffMode;
  constexpr Vector3 kRight(1, 0, 0);
  constexpr float kCloser = 34.3f;  // A tenth of the speed of sound.
  struct Case {
    const char* what;
    AudioSpace space;
    AudioPlace source, listener;
    Hearing heard;
  };
  // Places are position, then velocity; what is heard is gain, pan, pitch. By default gain is the
  // nearest distance over the real one, 1 / 4 = 0.25, and stops falling at the farthest; the even
  // way gives (10 - 6) / (10 - 2) = 0.5. Spread scales pan by the cosine of half its angle. A
  // source closing in at a tenth of the speed of sound gives 1 / (1 - 0.1), a listener leaving at
  // that speed 1 - 0.1.
  const Case cases[] = {
      {"at the ear", {}, {}, {}, {1, 0, 1}},
      {"within the nearest distance", {.minDistance = 2}, {{0, 1.5f, 0}}, {}, {1, 0, 1}},
      {"four times as far, to the right", {}, {{4, 0, 0}}, {}, {0.25f, 1, 1}},
      {"past the farthest distance", {.maxDistance = 10}, {{0, -20, 0}}, {}, {0.1f, 0, 1}},
      {"half way, evenly",
       {.rolloffMode = Linear, .minDistance = 2, .maxDistance = 10},
       {{-6, 0, 0}},
       {},
       {0.5f, -1, 1}},
      {"past the farthest distance, evenly", {.rolloffMode = Linear, .maxDistance = 10}, {{0, 0, 12}}, {}, {0, 0, 1}},
      {"spread a quarter round", {.spread = 90}, {{1, 0, 0}}, {}, {1, std::sqrt(0.5f), 1}},
      {"spread to both sides", {.spread = 180}, {{1, 0, 0}}, {}, {1, 0, 1}},
      {"spread round to the other side", {.spread = 360}, {{1, 0, 0}}, {}, {1, -1, 1}},
      {"coming closer", {}, {{0, 10, 0}, {0, -kCloser, 0}}, {}, {0.1f, 0, 1 / 0.9f}},
      {"going away", {}, {{0, 10, 0}}, {{}, {0, -kCloser, 0}}, {0.1f, 0, 0.9f}},
      {"coming closer, with no Doppler", {.dopplerLevel = 0}, {{0, 10, 0}, {0, -kCloser, 0}}, {}, {0.1f, 0, 1}},
      {"passing by", {}, {{0, 10, 0}, {kCloser, 0, 0}}, {}, {0.1f, 0, 1}},
  };
  for (const Case& each : cases) {
    const Hearing heard = HearFrom(each.space, each.source, each.listener, kRight);
    EXPECT_NEAR(heard.gain, each.heard.gain, 1e-5f) << each.what;
    EXPECT_NEAR(heard.pan, each.heard.pan, 1e-5f) << each.what;
    EXPECT_NEAR(heard.pitch, each.heard.pitch, 1e-5f) << each.what;
  }
}

TEST(Hearing, AJumpFasterThanSoundIsNoMotion) {
  AudioPlace place;
  place.MoveTo({1, 0, 0}, 0.1f);
  EXPECT_EQ(place.velocity, Vector3(10, 0, 0));
  // 199 units in 0.1 s would be 1990 a second, so the velocity drops to zero while the position is
  // still taken.
  place.MoveTo({200, 0, 0}, 0.1f);
  EXPECT_EQ(place.velocity, Vector3());
  EXPECT_EQ(place.position, Vector3(200, 0, 0));
}

}  // namespace
}  // namespace kelmo
