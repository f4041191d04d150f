#pragma once

#include <cstdint>
#include <ranges>

// The game's one source of chance. The host seeds it, so a run can be repeated.
namespace kelmo::Random {

void Seed(uint64_t seed);

float Value();                      // 0..1, both ends included.
float Range(float min, float max);  // Both ends included.
int Range(int min, int end);        // Up to but not including `end`; `min` when there is nothing between.

// One element of a range that is not empty.
decltype(auto) Pick(std::ranges::random_access_range auto&& range) {
  return range[Range(0, static_cast<int>(std::ranges::size(range)))];
}

}  // namespace kelmo::Random
