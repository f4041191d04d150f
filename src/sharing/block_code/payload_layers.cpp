/*
 * Wraps a record in two layers for the photo. The inner one puts a version byte before it and a
 * hash behind it, and the outer one adds its own version byte and salts the rest with a key taken
 * from a picture. Writing fills the innermost layer first and salts last. Reading runs the other
 * way, and the record gets its bytes only after both versions and the hash have matched.
 */
#include "sharing/block_code/payload_layers.h"

#include "engine/io/log.h"
#include "engine/pictures/image.h"
#include "framework/values/hash_code.h"
#include "sharing/block_code/compact_encoded_area_data.h"
#include "sharing/block_code/integer_utils.h"

namespace kelmo {
namespace {

uint32_t HashOfAllButFooter(std::span<const uint8_t> container) {
  return HashCode::ByteArrayToHash(container, 0,
                                   static_cast<int>(container.size() - BlockCodeDataContainer::FOOTER_SIZE));
}

std::span<uint8_t> BodyOf(std::span<uint8_t> container) {
  return container.first(container.size() - BlockCodeDataContainer::FOOTER_SIZE)
      .subspan(BlockCodeDataContainer::HEADER_SIZE);
}

}  // namespace

size_t BlockCodeDataContainer::CalculateRequiredBufferSize() const {
  return HEADER_SIZE + contained_.CalculateRequiredBufferSize() + FOOTER_SIZE;
}

bool BlockCodeDataContainer::WriteBuffer(std::span<uint8_t> buffer) const {
  if (buffer.size() < CalculateRequiredBufferSize()) return false;
  // Cut to the exact size, so that the footer directly follows the body even in a larger buffer.
  const std::span container = buffer.first(CalculateRequiredBufferSize());
  container.front() = CURRENT_VERSION;
  if (!contained_.WriteBuffer(BodyOf(container))) return false;
  // Comes last, because the hash covers the version byte and the body.
  IntegerUtils::IntToBytes(HashOfAllButFooter(container), container.last<FOOTER_SIZE>());
  return true;
}

bool BlockCodeDataContainer::ReadBuffer(std::span<uint8_t> buffer) {
  if (buffer.size() < CalculateRequiredBufferSize()) return false;
  if (buffer.front() != CURRENT_VERSION) {
    Log::Info("Unsupported version block code container version: {}", buffer.front());
    return false;
  }
  const uint32_t hash = HashOfAllButFooter(buffer);
  // Looked for at the very end of the buffer, so the caller must pass exactly the written length.
  const uint32_t expected = IntegerUtils::BytesToInt(buffer.last<FOOTER_SIZE>());
  if (hash != expected) {
    Log::Info("Calculated hash {:08x} differs from expected hash {:08x}", hash, expected);
    return false;
  }
  return contained_.ReadBuffer(BodyOf(buffer));
}

SaltWrapSerializable::SaltWrapSerializable(std::unique_ptr<IByteBufferSerializable> contained, Bytes salt)
    : contained_(std::move(contained)), salt_(std::move(salt)) {
  // Salt takes a remainder by this size, which must not be zero.
  if (salt_.empty()) throw std::invalid_argument("The photo code's salt is empty.");
}

Bytes SaltWrapSerializable::KeyFromPicture(const Image& picture) {
  Bytes key(3 * picture.Pixels().size() / 8);
  size_t bit = 0;
  const int top = picture.Height() - 1;
  for (int y = top; y >= 0; --y) {
    // The two left corners are not part of the key.
    for (int x = y == 0 || y == top ? 1 : 0; x < picture.Width(); ++x) {
      // The order of rows, pixels and channels defines the key, so changing it would make existing
      // photos unreadable. Bit 10, the green of the fourth pixel counted, becomes bit 2 of
      // `key[1]`.
      const Color32 pixel = picture.At(x, y);
      for (const uint8_t channel : {pixel.r, pixel.g, pixel.b}) {
        if (channel > 128 && bit / 8 < key.size()) key[bit / 8] |= 1U << bit % 8;
        ++bit;
      }
    }
  }
  return key;
}

// The version byte stays plain.
void SaltWrapSerializable::Salt(std::span<uint8_t> buffer) const {
  // XOR undoes itself, so the same pass serves writing and reading.
  for (size_t i = 1; i < buffer.size(); ++i) buffer[i] ^= salt_[i % salt_.size()];
}

bool SaltWrapSerializable::WriteBuffer(std::span<uint8_t> buffer) const {
  if (buffer.empty()) return false;
  buffer.front() = VERSION;
  if (!contained_->WriteBuffer(buffer.subspan(1))) return false;
  Salt(buffer);
  return true;
}

bool SaltWrapSerializable::ReadBuffer(std::span<uint8_t> buffer) {
  if (buffer.empty()) return false;
  if (buffer.front() != VERSION) {
    Log::Error("Unsupported salt version: {}", buffer.front());
    return false;
  }
  // Only after the version check, so a buffer of another version is left unchanged.
  Salt(buffer);
  return contained_->ReadBuffer(buffer.subspan(1));
}

std::unique_ptr<IByteBufferSerializable> KelmoBlockCodeSerializer::Create(CompactEncodedAreaData& record,
                                                                          const Image& saltImage) {
  // The hash lies inside the salted part, so with a wrong picture the container's version or hash
  // check fails.
  return std::make_unique<SaltWrapSerializable>(std::make_unique<BlockCodeDataContainer>(record),
                                                SaltWrapSerializable::KeyFromPicture(saltImage));
}

}  // namespace kelmo
