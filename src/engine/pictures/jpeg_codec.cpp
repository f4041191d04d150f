#include "engine/pictures/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>

#include "engine/pictures/orientation.h"

// They need <cstdio> before them.
#include <jpeglib.h>
// After it.
#include <jerror.h>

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
    work.client_data = this;
    errors.error_exit = [](j_common_ptr jpeg) { std::longjmp(Of(jpeg).escape, 1); };
    // Damage is mended as the library goes, as it has been for every picture the game has shown: with nobody to tell.
    // But a file that ends before its last row would be mended into grey, and is noted to be refused.
    errors.emit_message = [](j_common_ptr jpeg, int level) {
      constexpr int kWarning = -1;
      if (level != kWarning || !jpeg->is_decompressor) return;
      const int code = jpeg->err->msg_code;
      Of(jpeg).endedEarly |= code == JWRN_JPEG_EOF;
      // The library tells of the end of the data that it stopped at, and reads on in zeros.
      Of(jpeg).shortOfRows |=
          code == JWRN_HIT_MARKER && reinterpret_cast<j_decompress_ptr>(jpeg)->unread_marker == JPEG_EOI;
    };
  }
  Jpeg(const Jpeg&) = delete;
  Jpeg& operator=(const Jpeg&) = delete;

  static Jpeg& Of(j_common_ptr jpeg) { return *static_cast<Jpeg*>(jpeg->client_data); }

  Work work{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf escape{};
  bool endedEarly = false;   // The file ended before its end was marked.
  bool shortOfRows = false;  // Its data ended while rows still needed it.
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

// The first note holds: a later block may be what an editor left behind of the picture before it was turned.
int OrientationIn(jpeg_saved_marker_ptr marker) {
  for (; marker; marker = marker->next) {
    if (const std::optional<int> orientation = OrientationOf({marker->data, marker->data_length})) return *orientation;
  }
  return 1;
}

// Every block of every channel takes at least a bit of a file coded as nearly all are, so that a small file claiming a
// large picture is refused before its work is set up: a progressive one would hold the coefficients of all of it.
bool CanHoldItsBlocks(const jpeg_decompress_struct& jpeg, size_t fileBytes) {
  if (jpeg.arith_code) return true;
  int64_t blocks = 0;
  for (const jpeg_component_info& channel : std::span(jpeg.comp_info, static_cast<size_t>(jpeg.num_components)))
    blocks += int64_t{channel.width_in_blocks} * channel.height_in_blocks;
  return blocks <= static_cast<int64_t>(fileBytes) * 8;
}

// Whether every coefficient of a progressive picture came to its last bit, as only its last scans bring them.
bool EveryScanCame(const jpeg_decompress_struct& jpeg) {
  const std::span coefficients(jpeg.coef_bits, static_cast<size_t>(jpeg.num_components));
  return std::ranges::all_of(
      coefficients, [](const auto& bits) { return std::ranges::all_of(bits, [](int bit) { return bit == 0; }); });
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
  if (!CanHoldItsBlocks(jpeg, file.size())) return false;
  decoded.orientation = OrientationIn(jpeg.marker_list);

  const bool inked = jpeg.num_components == 4;
  // Four bytes a pixel either way, so that the rows can go straight into the picture.
  jpeg.out_color_space = inked ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg.scale_num = EighthsFor(header, shownSide);
  jpeg.scale_denom = kEighths;
  jpeg_calc_output_dimensions(&jpeg);
  const PictureSize decodedSize{jpeg.output_width, jpeg.output_height};
  // A picture of many scans is all read here: one that ended before its last scans came is missing their detail.
  jpeg_start_decompress(&jpeg);
  if (reading.shortOfRows || (jpeg.progressive_mode && reading.endedEarly && !EveryScanCame(jpeg))) return false;
  if (jpeg.output_width != decodedSize.width || jpeg.output_height != decodedSize.height || jpeg.output_components != 4)
    return false;

  PictureRows& rows = decoded.rows.emplace(decodedSize, ShownSize(decodedSize, shownSide));
  while (jpeg.output_scanline < jpeg.output_height) {
    const std::span<Color32> row = rows.Row();
    auto* samples = reinterpret_cast<JSAMPROW>(row.data());
    if (jpeg_read_scanlines(&jpeg, &samples, 1) != 1 || reading.shortOfRows) return false;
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

}  // namespace kelmo
