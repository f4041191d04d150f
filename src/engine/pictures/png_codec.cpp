#include "engine/pictures/png_codec.h"

#include <png.h>

#include <cstring>

#include "engine/pictures/orientation.h"

namespace kelmo {
namespace {

constexpr int kRgbaBytes = sizeof(Color32);

// The library leaves by a long jump when it fails: all that a reading holds lives here, outside the function that sets
// the jump, and the callbacks that the library calls hold nothing that needs a destructor.
struct PngReading {
  PngReading(std::span<const uint8_t> file, PictureSize header, const PictureLimit& limit, int shownSide)
      : png(png_create_read_struct(
            PNG_LIBPNG_VER_STRING, nullptr, [](png_struct* failed, const char* /*why*/) { png_longjmp(failed, 1); },
            // Damage that the library can mend is mended as it goes, with nobody to tell.
            [](png_struct* /*warned*/, const char* /*what*/) {})),
        file(file),
        header(header),
        limit(limit),
        shownSide(shownSide) {
    if (png) info = png_create_info_struct(png);
  }
  ~PngReading() { png_destroy_read_struct(&png, &info, nullptr); }
  PngReading(const PngReading&) = delete;
  PngReading& operator=(const PngReading&) = delete;

  png_struct* png;
  png_info* info = nullptr;
  std::span<const uint8_t> file;
  PictureSize header;
  PictureLimit limit;
  int shownSide;

  std::optional<PictureRows> rows;
  // The passes of an interlaced picture each go over all of it, so it is gathered whole before it is made smaller.
  std::optional<Image> interlaced;
  int passes = 1;
  bool whole = false;
  std::span<const uint8_t> exif;
};

PngReading& ReadingOf(png_struct* png) { return *static_cast<PngReading*>(png_get_progressive_ptr(png)); }

// Every kind of PNG as 8-bit RGBA, as the game has always read them: a file that names no gamma is taken as sRGB,
// or as linear light at 16 bits, and is brought to sRGB.
void AskForRgba(png_struct* png, png_info* info) {
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  png_set_expand(png);
  if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, depth == 16 ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
  if (depth == 16) png_set_scale_16(png);
  if ((type & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
}

void StartRows(png_struct* png, png_info* info) {
  PngReading& reading = ReadingOf(png);
  const PictureSize full = reading.header;
  if (png_get_image_width(png, info) != full.width || png_get_image_height(png, info) != full.height)
    png_error(png, "another size than the header's");
  AskForRgba(png, info);
  reading.passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(full.width) * kRgbaBytes) png_error(png, "not RGBA");

  const PictureSize shown = ShownSize(full, reading.shownSide);
  if (reading.passes == 1) {
    reading.rows.emplace(full, shown);
    return;
  }
  const int64_t gathered = full.width * full.height * kRgbaBytes;
  if (shown != full && reading.limit.mostWorkingBytes > 0 && gathered > reading.limit.mostWorkingBytes)
    png_error(png, "too large to gather whole");
  reading.interlaced.emplace(static_cast<int>(full.width), static_cast<int>(full.height));
}

// The last pass of an interlaced picture, which the library goes through whatever the picture's size.
constexpr int kLastPass = 6;

void TakeRow(png_struct* png, uint8_t* row, uint32_t number, int pass) {
  PngReading& reading = ReadingOf(png);
  if (number >= reading.header.height) png_error(png, "a row below the picture");
  if (reading.rows) {
    PictureRows& rows = *reading.rows;
    std::memcpy(rows.Row().data(), row, rows.Row().size_bytes());
    rows.Take();
    reading.whole = rows.IsWhole();
    return;
  }
  Image& gathered = *reading.interlaced;
  png_progressive_combine_row(
      png, reinterpret_cast<uint8_t*>(&gathered.At(0, gathered.Height() - 1 - static_cast<int>(number))), row);
  reading.whole = pass == kLastPass && number + 1 == reading.header.height;
}

// Where the picture's data begins, since what comes before it goes to the library whole, and a camera's note among
// what comes before.
struct BeforeData {
  size_t data;
  std::span<const uint8_t> exif;
};

BeforeData ReadBeforeData(std::span<const uint8_t> file) {
  constexpr size_t kSignature = 8;
  constexpr size_t kAroundData = 12;  // Its length and name before it, and its check after.
  BeforeData before{kSignature};
  size_t& at = before.data;
  for (; at + kAroundData <= file.size(); at += kAroundData + static_cast<size_t>(BigEndian(file.subspan(at, 4)))) {
    const std::string_view name = AsText(file.subspan(at + 4, 4));
    if (name == "IDAT") break;
    if (name == "eXIf" && before.exif.empty())
      before.exif = file.subspan(at + 8, std::min<size_t>(BigEndian(file.subspan(at, 4)), file.size() - at - 8));
  }
  at = std::min(at, file.size());
  return before;
}

// Whatever follows the last row is never inflated, nor even given to the library: a small picture may carry a great
// deal of data after its rows. The data goes in small pieces so that little is checked past them.
constexpr size_t kDataPiece = 1 << 16;

bool ReadPng(PngReading& reading) {
  if (setjmp(png_jmpbuf(reading.png))) return false;
  png_set_progressive_read_fn(reading.png, &reading, &StartRows, &TakeRow, nullptr);
  auto* const file = const_cast<uint8_t*>(reading.file.data());
  const size_t size = reading.file.size();
  const BeforeData before = ReadBeforeData(reading.file);
  reading.exif = before.exif;
  size_t given = before.data;
  png_process_data(reading.png, reading.info, file, given);
  while (!reading.whole && given < size) {
    const size_t piece = std::min(kDataPiece, size - given);
    png_process_data(reading.png, reading.info, file + given, piece);
    given += piece;
  }
  return reading.whole;
}

// Within the limit, an interlaced picture costs its full size until it is made smaller.
Image Shrunk(const Image& whole, PictureSize shown) {
  const PictureSize full{whole.Width(), whole.Height()};
  PictureRows rows(full, shown);
  for (int y = whole.Height() - 1; y >= 0; --y) {
    std::ranges::copy(std::span(&whole.At(0, y), static_cast<size_t>(whole.Width())), rows.Row().begin());
    rows.Take();
  }
  return std::move(rows).Picture();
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

// A photo hardly shrinks at the slower levels. Of the quick filters, the difference to the row above keeps it smallest.
constexpr int kFastestLevel = 1;
constexpr int kFastestFilter = PNG_FILTER_UP;

// The rows go out from the top, straight from the picture's pages.
bool WritePng(png_struct* png, png_info* info, const Image& image, Image::Channels channels, Image::Effort effort) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool opaque = channels == Image::Channels::Rgb;
  png_set_IHDR(png, info, image.Width(), image.Height(), 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (effort == Image::Effort::Fastest) {
    png_set_compression_level(png, kFastestLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFastestFilter);
  }
  png_write_info(png, info);
  if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = image.Height() - 1; y >= 0; --y) png_write_row(png, reinterpret_cast<png_const_bytep>(&image.At(0, y)));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<PictureSize> ReadPngHeader(std::span<const uint8_t> file) {
  if (file.size() < 24 || !AsText(file).starts_with("\x89PNG") || AsText(file.subspan(12, 4)) != "IHDR") return {};
  return PictureSize{BigEndian(file.subspan(16, 4)), BigEndian(file.subspan(20, 4))};
}

std::optional<Image> DecodePng(std::span<const uint8_t> file, PictureSize header, const PictureLimit& limit,
                               int shownSide) {
  PngReading reading(file, header, limit, shownSide);
  if (!reading.info || !ReadPng(reading)) return {};
  const int orientation = OrientationInTiff(reading.exif).value_or(1);
  if (reading.rows) return Upright(std::move(*reading.rows).Picture(), orientation);
  const PictureSize shown = ShownSize(header, shownSide);
  if (shown == header) return Upright(std::move(*reading.interlaced), orientation);
  return Upright(Shrunk(*reading.interlaced, shown), orientation);
}

Bytes EncodePng(const Image& image, Image::Channels channels, Image::Effort effort) {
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
  return WritePng(writing.png, writing.info, image, channels, effort) ? file : Bytes();
}

}  // namespace kelmo
