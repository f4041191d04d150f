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

using Ink = std::uint8_t;
inline constexpr int kInks = 8;

using Message = std::array<std::uint8_t, kCarriedBytes>;
using DataInks = std::array<Ink, kDataBlocks>;
using BlockInks = std::array<Ink, kBlocks>;

// As many parity symbols as the data blocks have room for, beside the message.
inline constexpr int kDataParity = 7;

// How the blocks are drawn. Photos in both looks are kept and shared, so the reader knows both.
struct Look {
  std::array<std::uint32_t, kInks> inks;  // As 0xRRGGBB.
  std::array<std::uint32_t, kInks> undersides;
  bool sweets;         // Rounded and lit from the upper left, rather than flat squares that touch.
  std::uint32_t tray;  // What shows between the blocks and beyond them.
  int paritySymbols;   // Those past the data's are in the frame.
};

// Sweets in the game's own colours, so that the code looks like a tray of them.
inline constexpr Look kSweetsLook{
    .inks = {0x3B2C4A, 0xFFF6E3, 0xF2635F, 0xFFCF4A, 0x58BFF0, 0xFF8FC0, 0x7557BF, 0x3F9E5A},
    .undersides = {0x2A1F36, 0xEBD3A8, 0xCC4450, 0xE9A331, 0x3A9BDB, 0xDE649F, 0x57408F, 0x2E7A45},
    .sweets = true,
    .tray = 0xF0DDB8,
    .paritySymbols = 15};

// The first look: the corners of the colour cube, bit 2 red, bit 1 green and bit 0 blue.
inline constexpr Look kCubeLook{
    .inks = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF},
    .undersides = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF},
    .sweets = false,
    .tray = 0xFFFFFF,
    .paritySymbols = 7};

// The frame is the top row, the bottom row, the left column, and the three blocks left over at the end of the data.
constexpr bool IsFrame(int block) {
  return block < kColumns || block % kColumns == 0 || block >= kBlocks - kColumns - 3;
}

// The parity that does not fit among the data: the left column between the top and bottom rows, and one block more.
inline constexpr int kExtraBlocks = kRows - 2 + 1;
using ExtraInks = std::array<Ink, kExtraBlocks>;

constexpr bool IsExtra(const Look& look, int block) {
  const bool inLeftColumn = block % kColumns == 0 && block >= kColumns && block < kBlocks - kColumns;
  return look.paritySymbols > kDataParity && (inLeftColumn || block == kBlocks - kColumns - 3);
}

// The blocks whose ink is always the same, by which the reader finds a code and learns how its inks look.
constexpr bool IsMark(const Look& look, int block) { return IsFrame(block) && !IsExtra(look, block); }

constexpr Ink FrameInk(int block) {
  constexpr std::array<Ink, kInks> kCycle{7, 4, 6, 2, 3, 1, 5, 0};
  return kCycle[block % kInks];
}

// The inks of all blocks but the marks.
struct Code {
  DataInks data;
  ExtraInks extra;  // Not used by a look whose parity fits among the data.
};

Code ToInks(const Message& message, const Look& look);

// What the data says, unmended.
Message MessageOf(const DataInks& data);

// Mends what it can; nothing if too much is wrong.
std::optional<Message> FromInks(const Code& code, const Look& look);

// Every block of the code, in their order.
BlockInks Layout(const Code& code, const Look& look);

}  // namespace kelmo::blockcode
