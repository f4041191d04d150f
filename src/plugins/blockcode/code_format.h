#pragma once

#include <array>
#include <cstdint>
#include <optional>

// What the writer and the reader of a code agree on. Photos that have been shared rely on all of it.
namespace kelmo::blockcode {

inline constexpr int kColumns = 89;
inline constexpr int kRows = 28;
inline constexpr int kBlocks = kColumns * kRows;  // They are numbered row by row from the top left.
inline constexpr int kDataBlocks = (kColumns - 1) * (kRows - 2) - 3;
inline constexpr int kCarriedBytes = 848;

// Where the code lies on a photo of the original size, in pixels from the top left.
inline constexpr int kPhotoSize = 640;
inline constexpr int kBlockSize = 6;
inline constexpr int kCodeLeft = 12;
inline constexpr int kCodeTop = kPhotoSize - 12 - kRows * kBlockSize;

// A corner of the colour cube: bit 2 is red, bit 1 green and bit 0 blue.
using Ink = std::uint8_t;
inline constexpr int kInks = 8;

using Message = std::array<std::uint8_t, kCarriedBytes>;
using DataInks = std::array<Ink, kDataBlocks>;

// The frame is the top row, the bottom row, the left column, and the three blocks left over at the end of the data.
constexpr bool IsFrame(int block) {
  return block < kColumns || block % kColumns == 0 || block >= kBlocks - kColumns - 3;
}

constexpr Ink FrameInk(int block) {
  constexpr std::array<Ink, kInks> kCycle{7, 4, 6, 2, 3, 1, 5, 0};
  return kCycle[block % kInks];
}

DataInks ToInks(const Message& message);

// Mends what it can; nothing if too much is wrong.
std::optional<Message> FromInks(const DataInks& inks);

}  // namespace kelmo::blockcode
