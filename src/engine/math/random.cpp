#include "engine/math/random.h"

#include <random>

namespace kelmo::Random {
namespace {

// Its sequence is fixed by the standard; the distributions are not, so the scaling is done here.
std::mt19937_64 generator;

}  // namespace

void Seed(uint64_t seed) { generator.seed(seed); }

float Value() {
  constexpr int kBits = 24;
  return static_cast<float>(generator() >> (64 - kBits)) / ((1 << kBits) - 1);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int end) {
  if (end <= min) return min;
  const auto count = static_cast<uint64_t>(int64_t{end} - min);
  return static_cast<int>(min + static_cast<int64_t>(generator() % count));
}

}  // namespace kelmo::Random
