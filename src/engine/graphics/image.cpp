#include "engine/graphics/image.h"

#include <SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <cstring>

namespace kelmo {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface) { return {surface, &SDL_FreeSurface}; }

int64_t BigEndian(std::span<const uint8_t> bytes) {
  int64_t value = 0;
  for (const uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

struct Header {
  const char* type;
  int64_t width;
  int64_t height;
};

std::optional<Header> ReadPngHeader(std::span<const uint8_t> file) {
  if (file.size() < 24 || !AsText(file).starts_with("\x89PNG") || AsText(file.subspan(12, 4)) != "IHDR") return {};
  return Header{"PNG", BigEndian(file.subspan(16, 4)), BigEndian(file.subspan(20, 4))};
}

std::optional<Header> ReadJpegHeader(std::span<const uint8_t> file) {
  if (!AsText(file).starts_with("\xFF\xD8")) return {};
  for (size_t at = 2; at + 9 <= file.size() && file[at] == 0xFF;) {
    const uint8_t marker = file[at + 1];
    const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startsFrame) return Header{"JPG", BigEndian(file.subspan(at + 7, 2)), BigEndian(file.subspan(at + 5, 2))};
    // A marker without a length has no place here, and the decoder would skip differently from us.
    if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA)) break;
    at += marker == 0xFF ? 1 : 2 + BigEndian(file.subspan(at + 2, 2));
  }
  return {};
}

// Straight into the picture's own pages, the bottom row first, with no decoded copy on the heap in between.
std::optional<Image> DecodePng(std::span<const uint8_t> file, int64_t mostPixels) {
  png_image png{.version = PNG_IMAGE_VERSION};
  const std::unique_ptr<png_image, decltype(&png_image_free)> guard(&png, &png_image_free);
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return {};
  if (png.width < 1 || png.height < 1 || png.width > mostPixels / png.height) return {};
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_finish_read(&png, nullptr, image.Pixels().data(), stride, nullptr)) return {};
  return image;
}

Bytes Encode(Image image, SDL_PixelFormatEnum format, auto save) {
  image.FlipRows();
  const Surface rgba = Own(SDL_CreateRGBSurfaceWithFormatFrom(image.Pixels().data(), image.Width(), image.Height(), 32,
                                                              image.Width() * 4, SDL_PIXELFORMAT_RGBA32));
  const Surface converted = Own(SDL_ConvertSurfaceFormat(rgba.get(), format, 0));
  // More than noise takes in either format.
  Bytes file(image.Pixels().size() * 5 + 4096);
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
      SDL_RWFromMem(file.data(), static_cast<int>(file.size())), &SDL_RWclose);
  if (!converted || save(converted.get(), stream.get()) != 0) return {};
  file.resize(SDL_RWtell(stream.get()));
  return file;
}

// Resizes the rows and turns them into columns, so that doing it twice resizes both ways.
Image ResizeRowsAndTranspose(const Image& source, int width) {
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
        const float share = std::min(left + 1, center + reach) - std::max(left, center - reach);
        sum += ToColor(source.At(std::clamp(at, 0, source.Width() - 1), y)) * share;
      }
      result.At(y, x) = ToColor32(sum / (2 * reach));
    }
  }
  return result;
}

}  // namespace

std::optional<Image> Image::Decode(std::span<const uint8_t> file, int64_t mostPixels) {
  std::optional<Header> header = ReadPngHeader(file);
  if (!header) header = ReadJpegHeader(file);
  if (!header || header->width < 1 || header->height < 1 || header->width > mostPixels / header->height) return {};

  if (header->type == std::string_view("PNG")) return DecodePng(file, mostPixels);
  Surface rgba = Own(IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, header->type));
  // Most pictures decode as they are kept, and need no copy to change their form.
  if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32)
    rgba = Own(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return {};

  Image image(rgba->w, rgba->h);
  const auto* row = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = rgba->h - 1; y >= 0; --y, row += rgba->pitch) {
    std::memcpy(&image.At(0, y), row, rgba->w * sizeof(Color32));
  }
  return image;
}

Image Image::Load(std::string_view assetPath) {
  if (auto image = Decode(Assets::Read(assetPath))) return *std::move(image);
  throw AssetError(fmt::format("The asset {} is not a picture.", assetPath));
}

Bytes Image::EncodePng(Channels channels) const {
  return Encode(*this, channels == Channels::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32,
                [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

Bytes Image::EncodeJpeg(int quality) const {
  return Encode(*this, SDL_PIXELFORMAT_RGB24,
                [=](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SaveJPG_RW(surface, stream, 0, quality); });
}

void Image::Paste(const Image& source, int x, int y) {
  for (int row = std::max(y, 0); row < std::min(y + source.height_, height_); ++row) {
    for (int column = std::max(x, 0); column < std::min(x + source.width_, width_); ++column) {
      At(column, row) = source.At(column - x, row - y);
    }
  }
}

Image Image::Resized(int width, int height) const {
  if (IsEmpty()) return {width, height};
  return ResizeRowsAndTranspose(ResizeRowsAndTranspose(*this, width), height);
}

Image Image::Halved() const {
  Image half(std::max(width_ / 2, 1), std::max(height_ / 2, 1));
  const size_t right = width_ > 1 ? 1 : 0;
  for (int y = 0; y < half.height_; ++y) {
    const Color32* lower = &At(0, 2 * y);
    const Color32* upper = &At(0, std::min(2 * y + 1, height_ - 1));
    Color32* out = &half.At(0, y);
    for (int x = 0; x < half.width_; ++x, lower += 2, upper += 2) {
      for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a}) {
        out[x].*channel = (lower->*channel + lower[right].*channel + upper->*channel + upper[right].*channel + 2) / 4;
      }
    }
  }
  return half;
}

void Image::FlipRows() {
  for (int y = 0; y < height_ / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width_, &At(0, height_ - 1 - y));
}

void Image::Premultiply() {
  for (auto& [r, g, b, a] : pixels_) {
    r = (r * a + 127) / 255;
    g = (g * a + 127) / 255;
    b = (b * a + 127) / 255;
  }
}

}  // namespace kelmo
