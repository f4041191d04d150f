/*
 * Makes JPEG and PNG files in memory, many in forms that are seldom met: a frame that claims
 * another size, colours as inks, data past the last row. JPEGs go through Compressed, which drives
 * libjpeg with callbacks for settings, rows and markers, and Write feeds it from an Image. PNGs
 * are put together from Chunk and Deflated where the data itself is odd, and by LibpngFile where
 * only the layout is. An Image has its top row at Height() - 1 while the files start at the top,
 * so rows are read downwards from there.
 */
#include "support/odd_pictures.h"

#include <png.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

// It needs <cstdio> before it.
#include <jpeglib.h>

namespace kelmo::OddPictures {
namespace {

// A JPEG of that size whose rows, from the top, `fill` writes in the form that it was set up for, a row at a time.
Bytes Compressed(int width, int height, int components, J_COLOR_SPACE given, const auto& setUp, const auto& fill,
                 const auto& writeMarkers) {
  jpeg_error_mgr errors{};
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  // The library's own handler would exit the whole test process.
  errors.error_exit = [](j_common_ptr) { throw std::runtime_error("the test's JPEG could not be written"); };
  jpeg_create_compress(&jpeg);
  uint8_t* file = nullptr;
  unsigned long size = 0;
  // The library allocates the buffer and may replace it as it grows, so `file` and `size` are
  // right only after jpeg_finish_compress, and the buffer is ours to free.
  jpeg_mem_dest(&jpeg, &file, &size);
  jpeg.image_width = width;
  jpeg.image_height = height;
  jpeg.input_components = components;
  jpeg.in_color_space = given;
  // The defaults follow from the input colour space, so that is set before them, and `setUp` comes
  // after, or its choices would be overwritten.
  jpeg_set_defaults(&jpeg);
  setUp(jpeg);
  jpeg_start_compress(&jpeg, TRUE);
  // Markers are accepted only between the start and the first row.
  writeMarkers(jpeg);
  // Four bytes a pixel are enough for the widest form used here, the four inks.
  std::vector<uint8_t> row(size_t{4} * width);
  for (int y = 0; y < height; ++y) {
    fill(y, row.data());
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  Bytes written(file, file + size);
  std::free(file);
  return written;
}

// The rows from the top, in the form that `take` fills.
Bytes Write(const Image& picture, int components, J_COLOR_SPACE given, const auto& setUp, const auto& take,
            const auto& writeMarkers) {
  const auto fill = [&](int fromTop, uint8_t* row) {
    // In a picture 8 high, row 0 from the top is y = 7.
    const int y = picture.Height() - 1 - fromTop;
    for (int x = 0; x < picture.Width(); ++x) take(picture.At(x, y), &row[static_cast<size_t>(components) * x]);
  };
  return Compressed(picture.Width(), picture.Height(), components, given, setUp, fill, writeMarkers);
}

}  // namespace

Bytes DrawingBehindAJpegStart() {
  // The view's length ends at the first zero byte, so the literal must hold none.
  const std::string_view file =
      "\xFF\xD8\xFF\xC0\x41\x41\x08\x01\x01\x01\x01"
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="12000" height="12000">)"
      R"(<rect width="12000" height="12000" fill="#c03"/></svg>)"
      "\n";
  return {file.begin(), file.end()};
}

// Encodes a real 8 x 8 picture and overwrites only the size in its frame header. Each side has two
// bytes, so it must be at most 65535.
Bytes JpegClaiming(int width, int height, bool progressive) {
  Bytes file = Jpeg(Image(8, 8), {.quality = 50, .progressive = progressive});
  // Steps from segment to segment, past the two bytes that open the file. A segment's length
  // counts itself but not its marker, so one that says 16 moves `at` by 18.
  for (size_t at = 2; at + 9 <= file.size(); at += 2 + (file[at + 2] << 8 | file[at + 3])) {
    // The frame is marked C0 when baseline and C2 when progressive.
    if (file[at + 1] != 0xC0 && file[at + 1] != 0xC2) continue;
    // The marker, the length and one byte of precision come before the height, and the width
    // follows it. A side of 12000 is written as 2E E0.
    for (const auto& [place, value] : {std::pair{at + 5, height}, {at + 7, width}}) {
      file[place] = static_cast<uint8_t>(value >> 8);
      file[place + 1] = static_cast<uint8_t>(value);
    }
    return file;
  }
  throw std::logic_error("a JPEG without a frame");
}

Bytes InkedJpeg(const Image& picture, Inks inks, bool progressive) {
  return Write(
      picture, 4, JCS_CMYK,
      [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, 95, TRUE);
        // This also sets the Adobe flag by itself, so it has to come before the flag is chosen
        // below.
        jpeg_set_colorspace(&jpeg, inks == Inks::Ycck ? JCS_YCCK : JCS_CMYK);
        // The mark of inverted values, which the library would add to any such file.
        jpeg.write_Adobe_marker = inks != Inks::Plain;
        if (progressive) jpeg_simple_progression(&jpeg);
      },
      [&](Color32 light, uint8_t* out) {
        // The brightest channel decides the black ink, and the other inks are measured against it.
        // Light of 200, 100, 0 gives inks 0, 127, 255 and black 55, which the inverted forms store
        // as 255, 128, 0 and 200.
        const uint8_t most = std::max({light.r, light.g, light.b});
        const auto ink = [&](uint8_t channel) -> uint8_t {
          // Black light has no brightest channel to divide by, and is printed with black ink
          // alone.
          return most == 0 ? 0 : static_cast<uint8_t>(255 - (channel * 255 + most / 2) / most);
        };
        const uint8_t values[] = {ink(light.r), ink(light.g), ink(light.b), static_cast<uint8_t>(255 - most)};
        for (int i = 0; i < 4; ++i) out[i] = inks == Inks::Plain ? values[i] : 255 - values[i];
      },
      [](jpeg_compress_struct& /*jpeg*/) {});
}

Bytes Jpeg(const Image& picture, const JpegOptions& options) {
  return Write(
      picture, 3, JCS_RGB,
      [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, options.quality, TRUE);
        // The factors count against the 1 of the two colour components: 2 across and 2 down leave
        // one colour sample for four pixels.
        jpeg.comp_info[0].h_samp_factor = options.lumaAcross;
        jpeg.comp_info[0].v_samp_factor = options.lumaDown;
        for (int i = 1; i < 3; ++i) jpeg.comp_info[i].h_samp_factor = jpeg.comp_info[i].v_samp_factor = 1;
        if (options.progressive) jpeg_simple_progression(&jpeg);
      },
      [](Color32 light, uint8_t* out) {
        out[0] = light.r;
        out[1] = light.g;
        out[2] = light.b;
      },
      [&](jpeg_compress_struct& jpeg) {
        // The library refuses a block of more than 65533 bytes, which ends in the exception above.
        for (const Bytes& block : options.app1)
          jpeg_write_marker(&jpeg, JPEG_APP0 + 1, block.data(), static_cast<unsigned>(block.size()));
      });
}

Bytes PhotoOfSize(int width, int height, const JpegOptions& options) {
  return Compressed(
      width, height, 3, JCS_RGB,
      [&](jpeg_compress_struct& jpeg) {
        jpeg_set_quality(&jpeg, options.quality, TRUE);
        // Otherwise the library's default stays, with brightness at 2 by 2.
        if (options.everyColour) jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
        if (options.progressive) jpeg_simple_progression(&jpeg);
      },
      [&](int y, uint8_t* row) {
        for (int x = 0; x < width; ++x) {
          uint8_t* pixel = &row[size_t{3} * x];
          pixel[0] = static_cast<uint8_t>(x * 255 / width);
          pixel[1] = static_cast<uint8_t>(y * 255 / height);
          // Fine diagonal steps from 128 to 191: x = 70 and y = 50 give 10 + 10, so 148.
          pixel[2] = static_cast<uint8_t>((x / 7 + y / 5) % 64 + 128);
        }
      },
      [](jpeg_compress_struct& /*jpeg*/) {});
}

Bytes ExifTurn(int orientation, bool bigEndian, bool asLong) {
  const auto number = [&](Bytes& to, uint32_t value, int bytes) {
    // Writes the lowest `bytes` bytes of the value in the chosen order: 42 in two bytes is 00 2A
    // when big-endian and 2A 00 when little-endian.
    for (int i = 0; i < bytes; ++i) to.push_back(static_cast<uint8_t>(value >> 8 * (bigEndian ? bytes - 1 - i : i)));
  };
  // The length is given because the name ends in two zero bytes, where a plain literal would be
  // cut.
  const std::string_view name{"Exif\0\0", 6};
  Bytes block(name.begin(), name.end());
  block.insert(block.end(), 2, bigEndian ? 'M' : 'I');
  number(block, 42, 2);
  // Offsets count from the byte order mark, not from the name before it.
  number(block, 8, 4);  // The list of tags right after the header.
  number(block, 2, 2);
  // A tag before it, the picture's width.
  const auto turn = static_cast<uint32_t>(orientation);
  for (const auto [tag, type, count, value] :
       {std::array<uint32_t, 4>{0x0100, 4, 1, 640}, {0x0112, asLong ? 4U : 3U, 1, turn}}) {
    number(block, tag, 2);
    number(block, type, 2);
    number(block, count, 4);
    // A short fills the first half of the four-byte value field in either byte order. A turn of 6
    // is 00 06 00 00 when big-endian and 06 00 00 00 when little-endian.
    if (type == 3) {
      number(block, value, 2);
      number(block, 0, 2);
    } else {
      number(block, value, 4);
    }
  }
  number(block, 0, 4);  // No further list.
  return block;
}

namespace {

// The length covers the data alone, but the check covers the name too, so `start` is taken between
// the two. A damaged check has every bit flipped, so it cannot match by chance.
void Chunk(Bytes& file, std::string_view name, std::span<const uint8_t> data, bool damaged = false) {
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(data.size() >> shift));
  const size_t start = file.size();
  file.insert(file.end(), name.begin(), name.end());
  file.insert(file.end(), data.begin(), data.end());
  auto check = static_cast<uint32_t>(crc32(0, &file[start], static_cast<uInt>(file.size() - start)));
  if (damaged) check = ~check;
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(check >> shift));
}

// Deflated apart from what came before, so that one piece can stand for many.
Bytes Deflated(std::span<const uint8_t> data, z_stream& stream, int flush) {
  // The bound is for a call that ends the stream. The spare bytes leave room for what a flush
  // adds, since one call must take the whole input.
  Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
  stream.next_in = const_cast<uint8_t*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, flush) == Z_STREAM_ERROR) throw std::runtime_error("the test's PNG could not be deflated");
  out.resize(out.size() - stream.avail_out);
  return out;
}

}  // namespace

Bytes Png(const Image& picture, const PngRows& rows) {
  constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  Bytes file(kSignature.begin(), kSignature.end());
  Bytes header;
  for (const uint32_t side : {picture.Width(), picture.Height()}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(side >> shift));
  }
  header.insert(header.end(), {8, 6, 0, 0, 0});
  Chunk(file, "IHDR", header);

  Bytes raw;
  // A negative count means every row. With 2 given of 4, the rows written are y = 3 and y = 2.
  const int given = rows.given < 0 ? picture.Height() : rows.given;
  for (int y = picture.Height() - 1; y >= picture.Height() - given; --y) {
    // Each row starts with its filter type, here none.
    raw.push_back(0);
    const auto* pixels = reinterpret_cast<const uint8_t*>(&picture.At(0, y));
    raw.insert(raw.end(), pixels, pixels + 4 * picture.Width());
  }
  z_stream stream{};
  // Negative window bits give bare deflate data. The zlib header and the closing check are written
  // by hand here, because the check must also cover pieces that are compressed once and repeated.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  const uint8_t zlibHeader[] = {0x78, 0xDA};
  Bytes data(std::begin(zlibHeader), std::end(zlibHeader));
  // A full flush ends on a whole byte and forgets what came before, so the next piece can be
  // decoded wherever it is placed.
  const Bytes ofRows = Deflated(raw, stream, Z_FULL_FLUSH);
  data.insert(data.end(), ofRows.begin(), ofRows.end());
  uLong check = adler32(adler32(0, nullptr, 0), raw.data(), static_cast<uInt>(raw.size()));
  Bytes past;
  if (rows.mebibytesPast > 0) {
    const Bytes zeros(1 << 20, 0);
    const Bytes mebibyte = Deflated(zeros, stream, Z_FULL_FLUSH);
    const uLong ofZeros = adler32(adler32(0, nullptr, 0), zeros.data(), static_cast<uInt>(zeros.size()));
    for (int64_t i = 0; i < rows.mebibytesPast; ++i) {
      past.insert(past.end(), mebibyte.begin(), mebibyte.end());
      // Works out the check of the joined data from the two checks and the second length. For 1024
      // mebibytes, one is compressed and summed, and its bytes are laid down 1024 times.
      check = adler32_combine(check, ofZeros, static_cast<z_off_t>(zeros.size()));
    }
  }
  const Bytes end = Deflated({}, stream, Z_FINISH);
  deflateEnd(&stream);
  past.insert(past.end(), end.begin(), end.end());
  for (int shift = 24; shift >= 0; shift -= 8) past.push_back(static_cast<uint8_t>(check >> shift));
  // A reader joins consecutive IDAT chunks into one stream. Splitting here keeps the check of the
  // rows' chunk right, and only the chunk after it fails.
  if (rows.damagedPast) {
    Chunk(file, "IDAT", data);
    Chunk(file, "IDAT", past, true);
  } else {
    data.insert(data.end(), past.begin(), past.end());
    Chunk(file, "IDAT", data);
  }
  Chunk(file, "IEND", {});
  return file;
}

Bytes PngWithExif(const Image& picture, const Bytes& exif) {
  constexpr size_t kBeforeData = 8 + 25;  // The signature and the header's chunk.
  const Bytes plain = picture.EncodePng(Image::Channels::Rgba);
  Bytes file(plain.begin(), plain.begin() + kBeforeData);
  // The chunk holds the block without its six-byte name, so `exif` must be at least that long. It
  // goes before the picture data.
  Chunk(file, "eXIf", std::span(exif).subspan(6));
  file.insert(file.end(), plain.begin() + kBeforeData, plain.end());
  return file;
}

namespace {

// Rows from the top, each in the colour type's own layout; `beforeInfo` adds the chunks that the type needs.
Bytes LibpngFile(const Image& picture, int colourType, int interlace, const std::vector<Bytes>& rows,
                 const std::function<void(png_struct*, png_info*)>& beforeInfo = {}) {
  Bytes file;
  png_struct* png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_info* info = png_create_info_struct(png);
  png_set_write_fn(
      png, &file,
      [](png_struct* writer, uint8_t* data, size_t size) {
        auto& written = *static_cast<Bytes*>(png_get_io_ptr(writer));
        written.insert(written.end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, picture.Width(), picture.Height(), 8, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A palette has to be set before the header chunks are written.
  if (beforeInfo) beforeInfo(png, info);
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
  // Takes whole rows even for an interlaced file, and makes the passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

}  // namespace

Bytes InterlacedPng(const Image& picture) {
  std::vector<Bytes> rows;
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const auto* pixels = reinterpret_cast<const uint8_t*>(&picture.At(0, y));
    rows.emplace_back(pixels, pixels + 4 * picture.Width());
  }
  return LibpngFile(picture, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, rows);
}

Bytes SeeThroughPng(const Image& picture, SeeThrough kind) {
  std::vector<Bytes> rows;
  if (kind == SeeThrough::GreyAlpha) {
    for (int y = picture.Height() - 1; y >= 0; --y) {
      Bytes& row = rows.emplace_back();
      for (int x = 0; x < picture.Width(); ++x) row.insert(row.end(), {picture.At(x, y).r, picture.At(x, y).a});
    }
    return LibpngFile(picture, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, rows);
  }
  std::vector<Color32> colours;
  for (int y = picture.Height() - 1; y >= 0; --y) {
    Bytes& row = rows.emplace_back();
    for (int x = 0; x < picture.Width(); ++x) {
      auto found = std::ranges::find(colours, picture.At(x, y));
      // Inserting may move the list, so `found` is taken anew from it. Colours are numbered as
      // they are first met: red, blue, red gives 0, 1, 0.
      if (found == colours.end()) found = colours.insert(found, picture.At(x, y));
      // The index has one byte, which is why 256 colours are the limit.
      row.push_back(static_cast<uint8_t>(found - colours.begin()));
    }
  }
  return LibpngFile(picture, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, rows, [&](png_struct* png, png_info* info) {
    std::vector<png_color> palette;
    std::vector<uint8_t> alphas;
    for (const auto& [r, g, b, a] : colours) {
      palette.push_back({r, g, b});
      alphas.push_back(a);
    }
    // A palette entry has no alpha, so the alphas go in a list of their own, in the same order.
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  });
}

int64_t PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux counts this in kilobytes. It is a high-water mark that never falls, so an earlier,
  // larger peak hides a later one.
  return usage.ru_maxrss / 1024;
}

}  // namespace kelmo::OddPictures
