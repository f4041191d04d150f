#pragma once

#include <cstdint>
#include <span>

namespace kelmo {

// One layer of a photo's payload, with the layers inside it.
class IByteBufferSerializable {
 public:
  virtual ~IByteBufferSerializable() = default;

  // Both are false for a buffer that is too short. Reading may change the buffer, so it can be done only once.
  virtual bool WriteBuffer(std::span<uint8_t> buffer) const = 0;
  virtual bool ReadBuffer(std::span<uint8_t> buffer) = 0;

  virtual size_t CalculateRequiredBufferSize() const = 0;
};

}  // namespace kelmo
