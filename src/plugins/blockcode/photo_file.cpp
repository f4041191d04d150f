/*
 * Turns the bytes of a PNG or JPEG file into packed RGB rows. The first byte picks the decoder:
 * 0xFF, with which each JPEG starts, leads to libjpeg and any other to libpng. Both paths read the
 * header first, let one shared helper check the claimed size and allocate the pixels, and only
 * then decode into them.
 */
#include "plugins/blockcode/photo_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace kelmo::blockcode {
namespace {

constexpr std::uint32_t kLongestSide = 4096;

bool Allocate(Photo& photo, std::uint32_t width, std::uint32_t height) {
  // Checked before allocating, so a header can ask for 3 * 4096 * 4096 bytes at most, and the
  // casts to int can't overflow.
  if (width > kLongestSide || height > kLongestSide) return false;
  photo = {static_cast<int>(width), static_cast<int>(height), std::vector<std::uint8_t>(size_t{3} * width * height)};
  return true;
}

bool ReadPng(std::span<const std::uint8_t> file, Photo& photo) {
  png_image image{.version = PNG_IMAGE_VERSION};
  // Frees what libpng holds on each way out, also when the size is refused after the header was
  // read.
  const std::unique_ptr<png_image, decltype(&png_image_free)> guard(&image, &png_image_free);
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
  image.format = PNG_FORMAT_RGB;
  return Allocate(photo, image.width, image.height) &&
         png_image_finish_read(&image, nullptr, photo.rgb.data(), 0, nullptr);
}

// The library leaves by a long jump when it fails, so nothing here may need a destructor.
bool ReadJpegRows(jpeg_decompress_struct& jpeg, std::span<const std::uint8_t> file, Photo& photo) {
  // Has to precede the first library call, since even creating the decompressor can fail and jump
  // here.
  if (setjmp(*static_cast<std::jmp_buf*>(jpeg.client_data))) return false;
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, file.data(), file.size());
  jpeg_read_header(&jpeg, TRUE);
  if (!Allocate(photo, jpeg.image_width, jpeg.image_height)) return false;
  jpeg.out_color_space = JCS_RGB;
  jpeg_start_decompress(&jpeg);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = &photo.rgb[size_t{3} * photo.width * jpeg.output_scanline];
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  return true;
}

bool ReadJpeg(std::span<const std::uint8_t> file, Photo& photo) {
  jpeg_error_mgr errors{};
  jpeg_std_error(&errors);
  errors.error_exit = [](j_common_ptr jpeg) { std::longjmp(*static_cast<std::jmp_buf*>(jpeg->client_data), 1); };
  // A warning means damage, and a file made of nothing else could keep the library busy for minutes.
  errors.emit_message = [](j_common_ptr jpeg, int level) {
    if (level < 0) jpeg->err->error_exit(jpeg);
  };

  std::jmp_buf escape;
  // Creating the decompressor clears this struct except for these two fields, so they can be set
  // beforehand.
  jpeg_decompress_struct jpeg{.err = &errors, .client_data = &escape};
  const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> guard(&jpeg,
                                                                                          &jpeg_destroy_decompress);
  return ReadJpegRows(jpeg, file, photo);
}

}  // namespace

std::optional<Photo> DecodePhotoFile(std::span<const std::uint8_t> file) {
  Photo photo;
  if (file.empty() || !(file.front() == 0xFF ? ReadJpeg(file, photo) : ReadPng(file, photo))) return {};
  return photo;
}

}  // namespace kelmo::blockcode
