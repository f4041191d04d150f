#include "engine/pictures/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace kelmo {
namespace {

// A progressive picture arrives in scans that each go over all of it; a photo needs about ten.
constexpr int kMostScans = 64;
// And it is held whole, as coefficients, until its last scan: those of four channels at full size take twice what
// its pixels take in the end. Unless the road names its own cap, a picture whose coefficients would take more than
// that, with room to spare, is refused.
constexpr int64_t kMostWorkingBytesAPixel = 3 * sizeof(Color32);
constexpr int64_t kWorkingBytesOfAnyPicture = 1 << 20;

// The library decodes at eighths of the full size, down to one.
constexpr int kEighths = 8;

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

// The fewest eighths that still give the shown size on the longer side, so that the rest is a small reduction.
unsigned EighthsFor(PictureSize full, int shownSide) {
  const int64_t longer = std::max(full.width, full.height);
  if (shownSide <= 0 || longer <= shownSide) return kEighths;
  for (int eighths = 1; eighths < kEighths; ++eighths) {
    if ((longer * eighths + kEighths - 1) / kEighths >= shownSide) return eighths;
  }
  return kEighths;
}

int OrientationIn(jpeg_saved_marker_ptr marker) {
  for (; marker; marker = marker->next) {
    const int orientation = OrientationOf({marker->data, marker->data_length});
    if (orientation != 1) return orientation;
  }
  return 1;
}

struct Decoded {
  std::optional<PictureRows> rows;
  int orientation = 1;
};

bool ReadJpeg(Jpeg<jpeg_decompress_struct>& reading, std::span<const uint8_t> file, PictureSize header,
              const PictureLimit& limit, int shownSide, Decoded& decoded) {
  jpeg_decompress_struct& jpeg = reading.work;
  if (setjmp(reading.escape)) return false;
  jpeg_create_decompress(&jpeg);
  reading.progress.progress_monitor = [](j_common_ptr common) {
    if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > kMostScans) common->err->error_exit(common);
  };
  jpeg.progress = &reading.progress;
  // The coefficients of a progressive picture are allocated only within this, or refused before.
  jpeg.mem->max_memory_to_use =
      limit.mostWorkingBytes > 0 ? limit.mostWorkingBytes
                                 : header.width * header.height * kMostWorkingBytesAPixel + kWorkingBytesOfAnyPicture;
  jpeg_mem_src(&jpeg, file.data(), file.size());
  jpeg_save_markers(&jpeg, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&jpeg, TRUE);
  if (jpeg.image_width != header.width || jpeg.image_height != header.height) return false;
  decoded.orientation = OrientationIn(jpeg.marker_list);

  const bool inked = jpeg.num_components == 4;
  // Four bytes a pixel either way, so that the rows can go straight into the picture.
  jpeg.out_color_space = inked ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg.scale_num = EighthsFor(header, shownSide);
  jpeg.scale_denom = kEighths;
  jpeg_calc_output_dimensions(&jpeg);
  const PictureSize decodedSize{jpeg.output_width, jpeg.output_height};
  jpeg_start_decompress(&jpeg);
  if (jpeg.output_width != decodedSize.width || jpeg.output_height != decodedSize.height || jpeg.output_components != 4)
    return false;

  PictureRows& rows = decoded.rows.emplace(decodedSize, ShownSize(decodedSize, shownSide));
  while (jpeg.output_scanline < jpeg.output_height) {
    const std::span<Color32> row = rows.Row();
    auto* samples = reinterpret_cast<JSAMPROW>(row.data());
    if (jpeg_read_scanlines(&jpeg, &samples, 1) != 1) return false;
    if (inked) InksToLight(row, jpeg.saw_Adobe_marker);
    rows.Take();
  }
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

// How the kept picture is read to give the upright one: across its columns first, and from which ends.
struct Turn {
  bool transposed;
  bool mirroredAcross;
  bool mirroredDown;
};
constexpr std::array<Turn, 9> kTurns{{
    {},
    {false, false, false},
    {false, true, false},
    {false, true, true},
    {false, false, true},
    {true, false, false},
    {true, true, false},
    {true, true, true},
    {true, false, true},
}};

}  // namespace

std::optional<PictureSize> ReadJpegHeader(std::span<const uint8_t> file) {
  if (!AsText(file).starts_with("\xFF\xD8")) return {};
  for (size_t at = 2; at + 9 <= file.size() && file[at] == 0xFF;) {
    const uint8_t marker = file[at + 1];
    const bool startsFrame = (marker & 0xF0) == 0xC0 && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startsFrame) return PictureSize{BigEndian(file.subspan(at + 7, 2)), BigEndian(file.subspan(at + 5, 2))};
    // A marker without a length has no place here, and the decoder would skip differently from us.
    if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA)) break;
    at += marker == 0xFF ? 1 : 2 + BigEndian(file.subspan(at + 2, 2));
  }
  return {};
}

std::optional<Image> DecodeJpeg(std::span<const uint8_t> file, PictureSize header, const PictureLimit& limit,
                                int shownSide) {
  Jpeg<jpeg_decompress_struct> reading;
  const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> guard(&reading.work,
                                                                                          &jpeg_destroy_decompress);
  Decoded decoded;
  if (!ReadJpeg(reading, file, header, limit, shownSide, decoded)) return {};
  return Upright(std::move(*decoded.rows).Picture(), decoded.orientation);
}

Bytes EncodeJpeg(const Image& image, int quality) {
  Jpeg<jpeg_compress_struct> writing;
  const std::unique_ptr<jpeg_compress_struct, decltype(&jpeg_destroy_compress)> guard(&writing.work,
                                                                                      &jpeg_destroy_compress);
  uint8_t* written = nullptr;
  unsigned long size = 0;
  const bool whole = WriteJpeg(writing, image, quality, &written, &size);
  const std::unique_ptr<uint8_t, decltype(&std::free)> release(written, &std::free);
  return whole ? Bytes(written, written + size) : Bytes();
}

// The block begins with its name, then a TIFF header in either byte order that leads to the first list of tags.
int OrientationOf(std::span<const uint8_t> app1) {
  constexpr std::string_view kExif{"Exif\0\0", 6};
  constexpr uint16_t kOrientationTag = 0x0112;
  constexpr uint16_t kShortType = 3;
  constexpr size_t kTagBytes = 12;
  if (!AsText(app1).starts_with(kExif)) return 1;
  const std::span<const uint8_t> tiff = app1.subspan(kExif.size());
  const std::string_view order = AsText(tiff.first(std::min<size_t>(tiff.size(), 2)));
  if (order != "II" && order != "MM") return 1;
  // Less than zero for what lies beyond the block, where no list of tags can be.
  const auto number = [&](size_t at, size_t bytes) {
    if (at > tiff.size() || bytes > tiff.size() - at) return int64_t{-1};
    int64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= int64_t{tiff[at + i]} << 8 * (order == "II" ? i : bytes - 1 - i);
    return value;
  };
  if (number(2, 2) != 42) return 1;
  const int64_t list = number(4, 4);
  const int64_t tags = list < 0 ? -1 : number(static_cast<size_t>(list), 2);
  for (int64_t tag = 0; tag < tags; ++tag) {
    const size_t at = static_cast<size_t>(list) + 2 + kTagBytes * static_cast<size_t>(tag);
    const int64_t name = number(at, 2);
    if (name < 0) return 1;
    if (name != kOrientationTag) continue;
    const int64_t orientation = number(at + 2, 2) == kShortType ? number(at + 8, 2) : 1;
    return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 1;
  }
  return 1;
}

Image Upright(Image stored, int orientation) {
  if (orientation <= 1 || orientation >= static_cast<int>(kTurns.size())) return stored;
  const Turn turn = kTurns[orientation];
  const int width = turn.transposed ? stored.Height() : stored.Width();
  const int height = turn.transposed ? stored.Width() : stored.Height();
  Image upright(width, height);
  // From the top, as the camera's note counts.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int across = turn.mirroredAcross ? width - 1 - x : x;
      int down = turn.mirroredDown ? height - 1 - y : y;
      if (turn.transposed) std::swap(across, down);
      upright.At(x, height - 1 - y) = stored.At(across, stored.Height() - 1 - down);
    }
  }
  return upright;
}

}  // namespace kelmo
