#pragma once

#include <functional>
#include <utility>

#include "engine/scene/time.h"

namespace kelmo {

// A value that is worked out at most once a frame, however often it is read.
template <class T>
class FrameCached {
 public:
  explicit FrameCached(std::function<T()> calculateValue) : calculateValue_(std::move(calculateValue)) {}

  // The frame is stamped first, so the calculation may read the value that it is about to replace.
  T Value() {
    if (std::exchange(lastUpdatedFrame_, Time::FrameCount()) != Time::FrameCount()) value_ = calculateValue_();
    return value_;
  }

  void SetValue(T value) {
    lastUpdatedFrame_ = Time::FrameCount();
    value_ = std::move(value);
  }

 private:
  T value_{};
  int lastUpdatedFrame_ = -1;
  std::function<T()> calculateValue_;
};

}  // namespace kelmo
