/*
 * Turns a message into inks and back. Writing regroups the message's bits into 10-bit symbols,
 * computes Reed-Solomon parity over them, regroups everything into 3-bit inks and whitens those;
 * reading takes the same steps backwards and mends errors on the way. Layout then places the inks
 * among the fixed marks. Both directions must agree on bit order, noise and symbol order, or no
 * code can be read.
 */
#include "plugins/blockcode/code_format.h"

#include <memory>
#include <random>
#include <span>

extern "C" {
#include <fec.h>
}

namespace kelmo::blockcode {
namespace {

constexpr int kInkBits = 3;
constexpr int kSymbolBits = 10;
constexpr int kMessageBits = kCarriedBytes * 8;
// Rounded up: 6784 bits make 679 symbols, the last with 4 message bits and 6 zeros below them.
constexpr int kMessageSymbols = (kMessageBits + kSymbolBits - 1) / kSymbolBits;
constexpr int kMostParity = kSweetsLook.paritySymbols;

using DataBits = std::array<bool, size_t{kDataBlocks} * kInkBits>;
using ExtraBits = std::array<bool, size_t{kExtraBlocks} * kInkBits>;
using Codeword = std::array<unsigned, kMessageSymbols + kMostParity>;
// 6784 + 70 = 6854 of the 6855 bits are used, so the data blocks have no room for another symbol.
static_assert(kMessageBits + kDataParity * kSymbolBits <= DataBits().size());
// The other 8 symbols take 80 of the frame's 81 bits.
static_assert((kMostParity - kDataParity) * kSymbolBits <= ExtraBits().size());

// One code for each look, shortened from its full length to the message and its parity.
void* ReedSolomon(int parity) {
  static_assert(kCubeLook.paritySymbols == kDataParity);
  constexpr int kFieldPolynomial = 0x409;
  using Codec = std::unique_ptr<void, decltype(&free_rs_int)>;
  const auto make = [](int roots) {
    // A full codeword has 1023 symbols. Those not used count as zeros and are not stored: 1023 -
    // 679 - 15 = 329 for the sweets, 337 for the cube.
    const int padding = (1 << kSymbolBits) - 1 - kMessageSymbols - roots;
    return Codec(init_rs_int(kSymbolBits, kFieldPolynomial, 1, 1, roots, padding), &free_rs_int);
  };
  static const Codec kCube = make(kDataParity);
  static const Codec kSweets = make(kMostParity);
  return (parity == kDataParity ? kCube : kSweets).get();
}

// Values of `width` bits each, the most significant first. Whichever side is longer is cut off.
template <class Values>
void Spread(const Values& values, int width, std::span<bool> bits) {
  // The value 5 at width 3 becomes 1, 0, 1.
  for (size_t i = 0; i < std::min(bits.size(), values.size() * width); ++i) {
    bits[i] = (values[i / width] >> (width - 1 - i % width)) & 1;
  }
}

// The reverse of Spread. It only sets bits, so the values must start as zeros.
template <class Values>
void Gather(std::span<const bool> bits, int width, Values&& values) {
  for (size_t i = 0; i < std::min(bits.size(), values.size() * width); ++i) {
    values[i / width] |= bits[i] << (width - 1 - i % width);
  }
}

// Makes all the inks equally common whatever the message, which the reader's calibration needs. It undoes itself.
Code Whitened(Code code) {
  // The data draws its noise before the extra inks do, so it can be whitened without knowing them.
  // Noise of 3 turns ink 5 into 6, and 6 back into 5.
  std::mt19937 noise;  // The standard fixes its sequence.
  for (Ink& ink : code.data) ink ^= noise() % kInks;
  for (Ink& ink : code.extra) ink ^= noise() % kInks;
  return code;
}

// What the blocks carry: in the data blocks the message and as much parity as fits, in the frame the rest.
struct Bits {
  DataBits data{};
  ExtraBits extra{};

  std::span<bool> Message() { return std::span(data).first(kMessageBits); }
  std::span<bool> FirstParity() { return std::span(data).subspan(kMessageBits, kDataParity * kSymbolBits); }
};

// The message's symbols, then the parity's.
struct Word {
  explicit Word(int parity) : parity(parity) {}

  std::span<unsigned> Message() { return std::span(symbols).first(kMessageSymbols); }
  std::span<unsigned> FirstParity() { return std::span(symbols).subspan(kMessageSymbols, kDataParity); }
  std::span<unsigned> ExtraParity() {
    return std::span(symbols).subspan(kMessageSymbols + kDataParity, parity - kDataParity);
  }
  std::span<unsigned> Whole() { return std::span(symbols).first(kMessageSymbols + parity); }

  int parity;
  Codeword symbols{};
};

}  // namespace

Code ToInks(const Message& message, const Look& look) {
  Bits bits;
  Spread(message, 8, bits.Message());

  Word word(look.paritySymbols);
  Gather(bits.Message(), kSymbolBits, word.Message());
  // The encoder writes all the look's parity in one run, from the first parity on into the extra:
  // 7 symbols and then 8 for the sweets. The two must stay adjacent in the word.
  encode_rs_int(ReedSolomon(word.parity), word.Message().data(), word.FirstParity().data());
  Spread(word.FirstParity(), kSymbolBits, bits.FirstParity());
  Spread(word.ExtraParity(), kSymbolBits, bits.extra);

  Code code{};
  Gather(bits.data, kInkBits, code.data);
  Gather(bits.extra, kInkBits, code.extra);
  return Whitened(code);
}

// Parity is not looked at, so a wrong ink goes straight into the message.
Message MessageOf(const DataInks& data) {
  Bits bits;
  Spread(Whitened({data, {}}).data, kInkBits, bits.data);
  Message message{};
  Gather(bits.Message(), 8, message);
  return message;
}

std::optional<Message> FromInks(const Code& code, const Look& look) {
  const Code plain = Whitened(code);
  Bits bits;
  Spread(plain.data, kInkBits, bits.data);
  Spread(plain.extra, kInkBits, bits.extra);

  Word word(look.paritySymbols);
  Gather(bits.Message(), kSymbolBits, word.Message());
  Gather(bits.FirstParity(), kSymbolBits, word.FirstParity());
  Gather(bits.extra, kSymbolBits, word.ExtraParity());
  // Mends the word in place, up to half as many symbols as there is parity: 3 for the cube, 7 for
  // the sweets. One wrong block can spoil two symbols, as block 3 does with bits 9 to 11.
  if (decode_rs_int(ReedSolomon(word.parity), word.Whole().data(), nullptr, 0) < 0) return {};
  Spread(word.Message(), kSymbolBits, bits.Message());

  Message message{};
  Gather(bits.Message(), 8, message);
  return message;
}

BlockInks Layout(const Code& code, const Look& look) {
  BlockInks inks{};
  for (int block = 0, data = 0, extra = 0; block < kBlocks; ++block) {
    // Must be asked before IsFrame, which is also true of these blocks. For the sweets they are
    // blocks 89, 178 and so on to 2314, then 2400.
    if (IsExtra(look, block)) {
      inks[block] = code.extra[extra++];
    } else if (IsFrame(block)) {
      inks[block] = FrameInk(block);
    } else {
      inks[block] = code.data[data++];
    }
  }
  return inks;
}

}  // namespace kelmo::blockcode
