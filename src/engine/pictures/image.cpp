/*
 * Decodes, resizes and edits pictures in memory. Decode reads the header first, holds it against
 * the limit and then hands the file to the PNG or JPEG codec. Resizing is done in two passes over
 * rows, each of which also transposes, while Halved is a direct path for half the size in whole
 * numbers.
 */
#include "engine/pictures/image.h"

#include <fmt/format.h>

#include "engine/pictures/jpeg_codec.h"
#include "engine/pictures/png_codec.h"

namespace kelmo {
namespace {

// Resizes the rows and turns them into columns, so that doing it twice resizes both ways.
Image ResizeRowsAndTranspose(const Image& source, int width) {
  // The sides are swapped: 400 by 300 resized to a width of 100 gives 300 by 100, and the second
  // pass turns it back.
  Image result(source.Height(), width);
  const float step = static_cast<float>(source.Width()) / static_cast<float>(width);
  // At least a whole pixel wide, which makes an enlargement bilinear.
  const float reach = std::max(step, 1.f) / 2;
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < width; ++x) {
      const float center = (static_cast<float>(x) + 0.5f) * step;
      Color sum;
      for (int at = FloorToInt(center - reach); static_cast<float>(at) < center + reach; ++at) {
        const auto left = static_cast<float>(at);
        // The part of this pixel that lies in the window. From 3 pixels to 2, the first window
        // runs from 0 to 1.5 and takes shares of 1 and 0.5.
        const float share = std::min(left + 1, center + reach) - std::max(left, center - reach);
        // An enlargement's window can hang over the edge; the edge pixel is repeated there, so the
        // shares still add up to the full window.
        sum += ToColor(source.At(std::clamp(at, 0, source.Width() - 1), y)) * share;
      }
      result.At(y, x) = ToColor32(sum / (2 * reach));
    }
  }
  return result;
}

}  // namespace

std::optional<Image> Image::Decode(std::span<const uint8_t> file, PictureLimit limit, int shownSide) {
  const std::optional<PictureSize> png = ReadPngHeader(file);
  const std::optional<PictureSize> header = png ? png : ReadJpegHeader(file);
  // Sides below 1 are refused before the division by the height, and dividing avoids a product
  // that could overflow. With 50,000,000 pixels allowed and a height of 5,000, a width of 10,000
  // passes and 10,001 does not.
  if (!header || header->width < 1 || header->height < 1 || header->width > limit.longestSide ||
      header->height > limit.longestSide || header->width > limit.mostPixels / header->height)
    return {};
  return png ? DecodePng(file, *header, limit, shownSide) : DecodeJpeg(file, *header, limit, shownSide);
}

Image Image::Load(std::string_view assetPath) {
  if (auto image = Decode(Assets::Read(assetPath))) return *std::move(image);
  throw AssetError(fmt::format("The asset {} is not a picture.", assetPath));
}

// The member hides the free function of the same name, so the namespace has to be spelled out.
Bytes Image::EncodePng(Channels channels, Effort effort) const { return kelmo::EncodePng(*this, channels, effort); }

Bytes Image::EncodeJpeg(int quality) const { return kelmo::EncodeJpeg(*this, quality); }

void Image::Paste(const Image& source, int x, int y) {
  for (int row = std::max(y, 0); row < std::min(y + source.height_, height_); ++row) {
    for (int column = std::max(x, 0); column < std::min(x + source.width_, width_); ++column) {
      At(column, row) = source.At(column - x, row - y);
    }
  }
}

Image Image::Resized(int width, int height) const {
  // An empty picture has no edge pixel to repeat, so the result is blank.
  if (IsEmpty()) return {width, height};
  return ResizeRowsAndTranspose(ResizeRowsAndTranspose(*this, width), height);
}

// An odd last row or column is dropped: a width of 5 becomes 2, from the first four columns. A
// side of 1 stays 1 and averages its pixels with themselves.
Image Image::Halved() const {
  Image half(std::max(width_ / 2, 1), std::max(height_ / 2, 1));
  const size_t right = width_ > 1 ? 1 : 0;
  for (int y = 0; y < half.height_; ++y) {
    const Color32* lower = &At(0, 2 * y);
    const Color32* upper = &At(0, std::min(2 * y + 1, height_ - 1));
    Color32* out = &half.At(0, y);
    for (int x = 0; x < half.width_; ++x, lower += 2, upper += 2) {
      for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a}) {
        // Adding 2 rounds to the nearest: a sum of 7 gives 2. Colour is not weighted by alpha,
        // which suits premultiplied pixels.
        out[x].*channel = (lower->*channel + lower[right].*channel + upper->*channel + upper[right].*channel + 2) / 4;
      }
    }
  }
  return half;
}

void Image::FlipRows() {
  // With an odd height the middle row stays where it is.
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width_, &At(0, height_ - 1 - y));
}

// Adding 127 rounds to the nearest: 3 at alpha 128 becomes 2. Alpha itself is kept, so a second
// call would darken translucent pixels again.
void Image::Premultiply() {
  for (auto& [r, g, b, a] : pixels_) {
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
  }
}

}  // namespace kelmo
