#pragma once

#include <array>

#include "engine/math/math.h"

namespace kelmo {

// What a clip can move. Those from Scale on are factors, and so rest at 1.
enum class Channel { X, Y, Z, Pitch, Yaw, Turn, Scale, ScaleX, ScaleY, Squash, Alpha, Show };
inline constexpr size_t kChannelCount = static_cast<size_t>(Channel::Show) + 1;

constexpr float RestValue(Channel channel) { return channel >= Channel::Scale ? 1 : 0; }

// How far one object is from its rest pose, summed over the clips that move it.
class Pose {
 public:
  void Add(Channel channel, float value, float weight = 1) {
    changes_[static_cast<size_t>(channel)] += (value - RestValue(channel)) * weight;
  }

  float operator[](Channel channel) const { return RestValue(channel) + changes_[static_cast<size_t>(channel)]; }

  Vector3 Offset() const { return Three(Channel::X, Channel::Y, Channel::Z); }
  Vector3 Angles() const { return Three(Channel::Pitch, Channel::Yaw, Channel::Turn); }
  bool Shown() const { return (*this)[Channel::Show] > 0.5f; }

  Vector3 Scale() const {
    const float squash = std::max((*this)[Channel::Squash], 0.01f);
    return Vector3((*this)[Channel::ScaleX] / squash, (*this)[Channel::ScaleY] * squash, 1) * (*this)[Channel::Scale];
  }

 private:
  Vector3 Three(Channel x, Channel y, Channel z) const { return {(*this)[x], (*this)[y], (*this)[z]}; }

  std::array<float, kChannelCount> changes_{};
};

}  // namespace kelmo
