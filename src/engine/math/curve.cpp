/*
 * Works out a slope for each key in advance, with which Evaluate blends the two keys around a
 * time.
 */
#include "engine/math/curve.h"

#include <algorithm>

#include "engine/math/math.h"

namespace kelmo {
namespace {

// The harmonic mean is what keeps a cubic from swinging past its keys.
float SlopeBetween(float before, float after) { return before * after > 0 ? 2 * before * after / (before + after) : 0; }

}  // namespace

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)), slopes_(keys_.size()) {
  // The first and last slopes stay 0. Keys 0:0, 1:1 and 2:4 have chords of slope 1 and 3, so the
  // middle key gets 2 * 3 / 4 = 1.5.
  for (size_t i = 1; i + 1 < keys_.size(); ++i) slopes_[i] = SlopeBetween(ChordSlope(i - 1), ChordSlope(i));
}

void Curve::CloseLoop() {
  if (keys_.size() < 2) return;
  slopes_.front() = slopes_.back() = SlopeBetween(ChordSlope(keys_.size() - 2), ChordSlope(0));
}

float Curve::ChordSlope(size_t from) const {
  const float span = keys_[from + 1].time - keys_[from].time;
  return span > 0 ? (keys_[from + 1].value - keys_[from].value) / span : 0;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;

  // The search passes every key at or before the time, so the next one is strictly later and the
  // span is never 0.
  const size_t index = next - keys_.begin() - 1;
  const Key& from = keys_[index];
  const float span = next->time - from.time;
  const float t = (time - from.time) / span;
  if (from.ease == Ease::Step) return from.value;
  if (from.ease == Ease::Linear) return Lerp(from.value, next->value, t);
  // With the keys 0:0, 1:1 and 2:4 at time 1.5, t is 0.5: the blend gives 2.5 and the bend 0.25 *
  // 0.75 = 0.1875.
  const float bend = span * t * (1 - t) * (slopes_[index] * (1 - t) - slopes_[index + 1] * t);
  return Lerp(from.value, next->value, SmoothStep(t)) + bend;
}

}  // namespace kelmo
