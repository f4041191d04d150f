#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kelmo {

// A value over time, eased smoothly through its keys and held outside them. It comes to rest at the first and
// last key and at every peak, and never goes beyond a key: to overshoot, key the overshoot.
class Curve {
 public:
  // How the curve leaves a key for the next.
  enum class Ease { Smooth, Linear, Step };

  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Smooth;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys);  // In order of time.
  Curve(std::initializer_list<Key> keys) : Curve(std::vector(keys)) {}

  // Makes the ends flow into each other, for a curve that is played round and round.
  void CloseLoop();

  float Evaluate(float time) const;  // 0 without keys.
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  float ChordSlope(size_t from) const;

  std::vector<Key> keys_;
  std::vector<float> slopes_;
};

}  // namespace kelmo
