#include "support/odd_pictures.h"

#include <sys/resource.h>

#include <cstdio>
#include <stdexcept>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace kelmo::OddPictures {
namespace {

// The rows from the top, in the form that `take` fills.
Bytes Write(const Image& picture, int components, J_COLOR_SPACE given, const auto& setUp, const auto& take) {
  jpeg_error_mgr errors{};
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  errors.error_exit = [](j_common_ptr) { throw std::runtime_error("the test's JPEG could not be written"); };
  jpeg_create_compress(&jpeg);
  uint8_t* file = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &file, &size);
  jpeg.image_width = picture.Width();
  jpeg.image_height = picture.Height();
  jpeg.input_components = components;
  jpeg.in_color_space = given;
  jpeg_set_defaults(&jpeg);
  setUp(jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  std::vector<uint8_t> row(size_t{4} * picture.Width());
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) take(picture.At(x, y), &row[static_cast<size_t>(components) * x]);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  Bytes written(file, file + size);
  std::free(file);
  return written;
}

}  // namespace

Bytes DrawingBehindAJpegStart() {
  const std::string_view file =
      "\xFF\xD8\xFF\xC0\x41\x41\x08\x01\x01\x01\x01"
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="12000" height="12000">)"
      R"(<rect width="12000" height="12000" fill="#c03"/></svg>)"
      "\n";
  return {file.begin(), file.end()};
}

Bytes JpegClaiming(int width, int height) {
  Bytes file = Image(8, 8).EncodeJpeg(50);
  for (size_t at = 2; at + 9 <= file.size(); at += 2 + (file[at + 2] << 8 | file[at + 3])) {
    if (file[at + 1] != 0xC0) continue;
    for (const auto& [place, value] : {std::pair{at + 5, height}, {at + 7, width}}) {
      file[place] = static_cast<uint8_t>(value >> 8);
      file[place + 1] = static_cast<uint8_t>(value);
    }
    return file;
  }
  throw std::logic_error("a JPEG without a frame");
}

Bytes InkedJpeg(const Image& picture, Inks inks) {
  return Write(
      picture, 4, JCS_CMYK,
      [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, 95, TRUE);
        jpeg_set_colorspace(&jpeg, inks == Inks::Ycck ? JCS_YCCK : JCS_CMYK);
        // The mark of inverted values, which the library would add to any such file.
        jpeg.write_Adobe_marker = inks != Inks::Plain;
      },
      [&](Color32 light, uint8_t* out) {
        const uint8_t most = std::max({light.r, light.g, light.b});
        const auto ink = [&](uint8_t channel) -> uint8_t {
          return most == 0 ? 0 : static_cast<uint8_t>(255 - (channel * 255 + most / 2) / most);
        };
        const uint8_t values[] = {ink(light.r), ink(light.g), ink(light.b), static_cast<uint8_t>(255 - most)};
        for (int i = 0; i < 4; ++i) out[i] = inks == Inks::Plain ? values[i] : 255 - values[i];
      });
}

Bytes Jpeg(const Image& picture, const JpegOptions& options) {
  return Write(
      picture, 3, JCS_RGB,
      [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, options.quality, TRUE);
        jpeg.comp_info[0].h_samp_factor = options.lumaAcross;
        jpeg.comp_info[0].v_samp_factor = options.lumaDown;
        for (int i = 1; i < 3; ++i) jpeg.comp_info[i].h_samp_factor = jpeg.comp_info[i].v_samp_factor = 1;
        if (options.progressive) jpeg_simple_progression(&jpeg);
      },
      [](Color32 light, uint8_t* out) {
        out[0] = light.r;
        out[1] = light.g;
        out[2] = light.b;
      });
}

int64_t PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace kelmo::OddPictures
