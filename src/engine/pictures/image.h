#pragma once

#include <optional>
#include <span>

#include "engine/io/files.h"
#include "engine/io/own_pages.h"
#include "engine/math/color.h"

namespace kelmo {

// What a picture from outside may cost the road that it comes in by.
struct PictureLimit {
  int64_t mostPixels = 50'000'000;
  int64_t longestSide = 1 << 16;
  // What the decode may work in besides the picture that it gives; 0 allows what this picture takes at full size.
  // It binds a progressive JPEG, held whole as its coefficients, and an interlaced PNG made smaller. For an album
  // card 64 MiB is enough: a progressive photo of some 20 megapixels.
  int64_t mostWorkingBytes = 0;
};

// Pixels in memory, the bottom row first.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Color32 fill = {})
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

  // From the bytes of a PNG or JPEG file, which may be hostile. Its own header names the one decoder that may read
  // it, and the limit is checked against that header before anything is decoded. A decode that would work in much
  // more memory than its pixels take, or that gives another size than the header's, is refused. A photo is turned
  // upright as its camera noted. Given `shownSide`, the picture comes no larger than that on its longer side, made
  // so as it is decoded.
  static std::optional<Image> Decode(std::span<const uint8_t> file, PictureLimit limit = {}, int shownSide = 0);
  static Image Load(std::string_view assetPath);  // Throws AssetError.

  enum class Channels { Rgb, Rgba };
  // The fastest gives the same pixels in a larger file: for a photo, which hardly shrinks at the slower levels.
  enum class Effort { Smallest, Fastest };
  Bytes EncodePng(Channels channels = Channels::Rgb, Effort effort = Effort::Smallest) const;
  Bytes EncodeJpeg(int quality) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return pixels_.empty(); }

  std::span<Color32> Pixels() { return pixels_; }
  std::span<const Color32> Pixels() const { return pixels_; }
  Color32& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Color32& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Copies another image in with its bottom left corner at (x, y); what falls outside is cut off.
  void Paste(const Image& source, int x, int y);

  // Each new pixel is the average of the area that it covers.
  Image Resized(int width, int height) const;
  Image Halved() const;

  void FlipRows();
  void Premultiply();

  bool operator==(const Image&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32, OwnPages<Color32>> pixels_;
};

}  // namespace kelmo
