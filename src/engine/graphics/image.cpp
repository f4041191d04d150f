#include "engine/graphics/image.h"

#include <fmt/format.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace kelmo {
namespace {

int64_t BigEndian(std::span<const uint8_t> bytes) {
  int64_t value = 0;
  for (const uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

struct Header {
  int64_t width;
  int64_t height;
};

std::optional<Header> ReadPngHeader(std::span<const uint8_t> file) {
  if (file.size() < 24 || !AsText(file).starts_with("\x89PNG") || AsText(file.subspan(12, 4)) != "IHDR") return {};
  return Header{BigEndian(file.subspan(16, 4)), BigEndian(file.subspan(20, 4))};
}

std::optional<Header> ReadJpegHeader(std::span<const uint8_t> file) {
  if (!AsText(file).starts_with("\xFF\xD8")) return {};
  for (size_t at = 2; at + 9 <= file.size() && file[at] == 0xFF;) {
    const uint8_t marker = file[at + 1];
    const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startsFrame) return Header{BigEndian(file.subspan(at + 7, 2)), BigEndian(file.subspan(at + 5, 2))};
    // A marker without a length has no place here, and the decoder would skip differently from us.
    if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA)) break;
    at += marker == 0xFF ? 1 : 2 + BigEndian(file.subspan(at + 2, 2));
  }
  return {};
}

// Straight into the picture's own pages, the bottom row first, with no decoded copy on the heap in between.
std::optional<Image> DecodePng(std::span<const uint8_t> file, const Header& header) {
  png_image png{.version = PNG_IMAGE_VERSION};
  const std::unique_ptr<png_image, decltype(&png_image_free)> guard(&png, &png_image_free);
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return {};
  if (png.width != header.width || png.height != header.height) return {};
  png.format = PNG_FORMAT_RGBA;
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_finish_read(&png, nullptr, image.Pixels().data(), stride, nullptr)) return {};
  return image;
}

// A progressive picture arrives in scans that each go over all of it; a photo needs about ten.
constexpr int kMostScans = 64;
// And it is held whole, as coefficients, until its last scan: those of four channels at full size take twice what
// its pixels take in the end. A picture whose coefficients would take more than that, with room to spare, is refused.
constexpr int64_t kMostWorkingBytesAPixel = 3 * sizeof(Color32);
constexpr int64_t kWorkingBytesOfAnyPicture = 1 << 20;

// The library leaves by a long jump when it fails, so nothing that it may leave behind needs a destructor: neither
// these nor any object of a function that sets the jump.
template <class Work>
struct Jpeg {
  Jpeg() {
    work.err = jpeg_std_error(&errors);
    work.client_data = &escape;
    errors.error_exit = [](j_common_ptr jpeg) { std::longjmp(*static_cast<std::jmp_buf*>(jpeg->client_data), 1); };
    // Damage is mended as the library goes, as it has been for every picture the game has shown: with nobody to tell.
    errors.emit_message = [](j_common_ptr /*jpeg*/, int /*level*/) {};
  }

  Work work{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf escape{};
};

// Print and web tools keep CMYK as it was inked. With the mark that their main editor leaves, the values are kept
// inverted, as the light that each ink lets through; without it, as the ink.
void InksToLight(std::span<Color32> row, bool inverted) {
  for (Color32& pixel : row) {
    auto [c, m, y, k] = pixel;
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    const auto through = [k](int light) { return static_cast<uint8_t>((light * k + 127) / 255); };
    pixel = {through(c), through(m), through(y), 255};
  }
}

bool ReadJpeg(Jpeg<jpeg_decompress_struct>& reading, std::span<const uint8_t> file, const Header& header,
              std::optional<Image>& image) {
  jpeg_decompress_struct& jpeg = reading.work;
  if (setjmp(reading.escape)) return false;
  jpeg_create_decompress(&jpeg);
  reading.progress.progress_monitor = [](j_common_ptr common) {
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMostScans) common->err->error_exit(common);
  };
  jpeg.progress = &reading.progress;
  jpeg.mem->max_memory_to_use = header.width * header.height * kMostWorkingBytesAPixel + kWorkingBytesOfAnyPicture;
  jpeg_mem_src(&jpeg, file.data(), file.size());
  jpeg_read_header(&jpeg, TRUE);
  if (jpeg.image_width != header.width || jpeg.image_height != header.height) return false;

  const bool inked = jpeg.num_components == 4;
  // Four bytes a pixel either way, so that the rows can go straight into the picture.
  jpeg.out_color_space = inked ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&jpeg);
  if (jpeg.output_width != header.width || jpeg.output_height != header.height || jpeg.output_components != 4)
    return false;

  image.emplace(static_cast<int>(header.width), static_cast<int>(header.height));
  while (jpeg.output_scanline < jpeg.output_height) {
    const std::span<Color32> row(&image->At(0, image->Height() - 1 - static_cast<int>(jpeg.output_scanline)),
                                 jpeg.output_width);
    auto* samples = reinterpret_cast<JSAMPROW>(row.data());
    jpeg_read_scanlines(&jpeg, &samples, 1);
    if (inked) InksToLight(row, jpeg.saw_Adobe_marker);
  }
  return true;
}

std::optional<Image> DecodeJpeg(std::span<const uint8_t> file, const Header& header) {
  Jpeg<jpeg_decompress_struct> reading;
  const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> guard(&reading.work,
                                                                                          &jpeg_destroy_decompress);
  std::optional<Image> image;
  if (!ReadJpeg(reading, file, header, image)) return {};
  return image;
}

struct PngWriting {
  PngWriting() : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)) {
    if (png) info = png_create_info_struct(png);
  }
  ~PngWriting() { png_destroy_write_struct(&png, &info); }
  PngWriting(const PngWriting&) = delete;
  PngWriting& operator=(const PngWriting&) = delete;

  png_struct* png;
  png_info* info = nullptr;
};

// The rows go out from the top, straight from the picture's pages.
bool WritePng(png_struct* png, png_info* info, const Image& image, Image::Channels channels) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool opaque = channels == Image::Channels::Rgb;
  png_set_IHDR(png, info, image.Width(), image.Height(), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = image.Height() - 1; y >= 0; --y) png_write_row(png, reinterpret_cast<png_const_bytep>(&image.At(0, y)));
  png_write_end(png, nullptr);
  return true;
}

bool WriteJpeg(Jpeg<jpeg_compress_struct>& writing, const Image& image, int quality, uint8_t** file,
               unsigned long* size) {
  jpeg_compress_struct& jpeg = writing.work;
  if (setjmp(writing.escape)) return false;
  jpeg_create_compress(&jpeg);
  jpeg_mem_dest(&jpeg, file, size);
  jpeg.image_width = image.Width();
  jpeg.image_height = image.Height();
  jpeg.input_components = 4;
  jpeg.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, quality, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    const Color32* row = &image.At(0, image.Height() - 1 - static_cast<int>(jpeg.next_scanline));
    auto* samples = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(row));
    jpeg_write_scanlines(&jpeg, &samples, 1);
  }
  jpeg_finish_compress(&jpeg);
  return true;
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

std::optional<Image> Image::Decode(std::span<const uint8_t> file, PictureLimit limit, int shownSide) {
  const std::optional<Header> png = ReadPngHeader(file);
  const std::optional<Header> header = png ? png : ReadJpegHeader(file);
  if (!header || header->width < 1 || header->height < 1 || header->width > limit.longestSide ||
      header->height > limit.longestSide || header->width > limit.mostPixels / header->height)
    return {};
  std::optional<Image> image = png ? DecodePng(file, *header) : DecodeJpeg(file, *header);
  while (image && shownSide > 0 && std::max(image->Width(), image->Height()) > shownSide) *image = image->Halved();
  return image;
}

Image Image::Load(std::string_view assetPath) {
  if (auto image = Decode(Assets::Read(assetPath))) return *std::move(image);
  throw AssetError(fmt::format("The asset {} is not a picture.", assetPath));
}

Bytes Image::EncodePng(Channels channels, Effort /*effort*/) const {
  PngWriting writing;
  if (!writing.info) return {};
  Bytes file;
  png_set_write_fn(
      writing.png, &file,
      [](png_struct* writer, uint8_t* data, size_t size) {
        auto& written = *static_cast<Bytes*>(png_get_io_ptr(writer));
        written.insert(written.end(), data, data + size);
      },
      nullptr);
  return WritePng(writing.png, writing.info, *this, channels) ? file : Bytes();
}

Bytes Image::EncodeJpeg(int quality) const {
  Jpeg<jpeg_compress_struct> writing;
  const std::unique_ptr<jpeg_compress_struct, decltype(&jpeg_destroy_compress)> guard(&writing.work,
                                                                                      &jpeg_destroy_compress);
  uint8_t* written = nullptr;
  unsigned long size = 0;
  const bool whole = WriteJpeg(writing, *this, quality, &written, &size);
  const std::unique_ptr<uint8_t, decltype(&std::free)> release(written, &std::free);
  return whole ? Bytes(written, written + size) : Bytes();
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
