#pragma once

#include <memory>

#include "engine/io/files.h"
#include "sharing/block_code/byte_buffer_serializable.h"

namespace kelmo {

class CompactEncodedAreaData;
class Image;

// A version byte, the inner layer, and a hash of the two.
class BlockCodeDataContainer final : public IByteBufferSerializable {
 public:
  static constexpr uint8_t CURRENT_VERSION = 3;
  static constexpr size_t HEADER_SIZE = 1;
  static constexpr size_t FOOTER_SIZE = 4;

  explicit BlockCodeDataContainer(IByteBufferSerializable& contained) : contained_(contained) {}

  bool WriteBuffer(std::span<uint8_t> buffer) const override;
  bool ReadBuffer(std::span<uint8_t> buffer) override;
  size_t CalculateRequiredBufferSize() const override;

 private:
  IByteBufferSerializable& contained_;
};

// A version byte, and the rest of the buffer scrambled with a key.
class SaltWrapSerializable final : public IByteBufferSerializable {
 public:
  static constexpr uint8_t VERSION = 1;

  // Throws std::invalid_argument for an empty key.
  SaltWrapSerializable(std::unique_ptr<IByteBufferSerializable> contained, Bytes salt);

  // Three bits for each pixel. A picture of fewer than three pixels gives an empty key.
  static Bytes KeyFromPicture(const Image& picture);

  bool WriteBuffer(std::span<uint8_t> buffer) const override;
  bool ReadBuffer(std::span<uint8_t> buffer) override;
  size_t CalculateRequiredBufferSize() const override { return 1 + contained_->CalculateRequiredBufferSize(); }

 private:
  void Salt(std::span<uint8_t> buffer) const;

  std::unique_ptr<IByteBufferSerializable> contained_;
  Bytes salt_;
};

namespace KelmoBlockCodeSerializer {

// All the layers, round a record that they borrow.
std::unique_ptr<IByteBufferSerializable> Create(CompactEncodedAreaData& record, const Image& saltImage);

}  // namespace KelmoBlockCodeSerializer

}  // namespace kelmo
