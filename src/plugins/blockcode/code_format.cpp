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
constexpr int kMessageSymbols = (kMessageBits + kSymbolBits - 1) / kSymbolBits;
constexpr int kParitySymbols = 7;

using Bits = std::array<bool, size_t{kDataBlocks} * kInkBits>;
using Codeword = std::array<unsigned, kMessageSymbols + kParitySymbols>;
static_assert(kMessageBits + kParitySymbols * kSymbolBits <= Bits().size());

void* ReedSolomon() {
  constexpr int kFieldPolynomial = 0x409;
  constexpr int kPadding = (1 << kSymbolBits) - 1 - Codeword().size();
  static const std::unique_ptr<void, decltype(&free_rs_int)> codec(
      init_rs_int(kSymbolBits, kFieldPolynomial, 1, 1, kParitySymbols, kPadding), &free_rs_int);
  return codec.get();
}

// Values of `width` bits each, the most significant first. Whichever side is longer is cut off.
template <class Values>
void Spread(const Values& values, int width, std::span<bool> bits) {
  for (size_t i = 0; i < std::min(bits.size(), values.size() * width); ++i) {
    bits[i] = (values[i / width] >> (width - 1 - i % width)) & 1;
  }
}

template <class Values>
void Gather(std::span<const bool> bits, int width, Values&& values) {
  for (size_t i = 0; i < std::min(bits.size(), values.size() * width); ++i) {
    values[i / width] |= bits[i] << (width - 1 - i % width);
  }
}

// Makes all the inks equally common whatever the message, which the reader's calibration needs. It undoes itself.
DataInks Whitened(DataInks inks) {
  std::mt19937 noise;  // The standard fixes its sequence.
  for (Ink& ink : inks) ink ^= noise() % kInks;
  return inks;
}

std::span<unsigned> MessageOf(Codeword& word) { return std::span(word).first(kMessageSymbols); }
std::span<unsigned> ParityOf(Codeword& word) { return std::span(word).last(kParitySymbols); }
std::span<bool> MessageOf(Bits& bits) { return std::span(bits).first(kMessageBits); }
std::span<bool> ParityOf(Bits& bits) { return std::span(bits).subspan(kMessageBits); }

}  // namespace

DataInks ToInks(const Message& message) {
  Bits bits{};
  Spread(message, 8, MessageOf(bits));

  Codeword word{};
  Gather(MessageOf(bits), kSymbolBits, MessageOf(word));
  encode_rs_int(ReedSolomon(), MessageOf(word).data(), ParityOf(word).data());
  Spread(ParityOf(word), kSymbolBits, ParityOf(bits));

  DataInks inks{};
  Gather(bits, kInkBits, inks);
  return Whitened(inks);
}

std::optional<Message> FromInks(const DataInks& inks) {
  Bits bits{};
  Spread(Whitened(inks), kInkBits, bits);

  Codeword word{};
  Gather(MessageOf(bits), kSymbolBits, MessageOf(word));
  Gather(ParityOf(bits), kSymbolBits, ParityOf(word));
  if (decode_rs_int(ReedSolomon(), word.data(), nullptr, 0) < 0) return {};
  Spread(MessageOf(word), kSymbolBits, MessageOf(bits));

  Message message{};
  Gather(MessageOf(bits), 8, message);
  return message;
}

}  // namespace kelmo::blockcode
