#pragma once

#include "engine/pictures/image.h"

namespace kelmo::OddPictures {

// The start of a JPEG that claims 257 x 257 pixels, and then a drawing of 12000 x 12000 in another format.
Bytes DrawingBehindAJpegStart();

// A small JPEG whose frame claims that size.
Bytes JpegClaiming(int width, int height, bool progressive = false);

enum class Inks { Plain, Inverted, Ycck };

struct JpegOptions {
  int quality = 95;
  bool progressive = false;
  int lumaAcross = 1;  // Brightness samples to each colour sample, across and down.
  int lumaDown = 1;
  std::vector<Bytes> app1;  // Each written as an APP1 marker, in order.
  // Of a photo of a size: a colour sample for every pixel, as editors save at high quality, and not a phone's one
  // for every four.
  bool everyColour = false;
};

// A photo of that size in soft bands of colour, written a row at a time, so that making even a very large one holds
// no more than a row.
Bytes PhotoOfSize(int width, int height, const JpegOptions& options = {});

// The EXIF block that a camera writes to say how its picture is to be turned, in either byte order, with the turn
// as a short, as cameras write it, or as a long.
Bytes ExifTurn(int orientation, bool bigEndian = false, bool asLong = false);
// A PNG that keeps that block, less its name, in its eXIf chunk.
Bytes PngWithExif(const Image& picture, const Bytes& exif);

// As print tools write them: the colours as inks, kept in one of three ways.
Bytes InkedJpeg(const Image& picture, Inks inks, bool progressive = false);
Bytes Jpeg(const Image& picture, const JpegOptions& options);

// An RGBA PNG with the rows given from the top, and after them, in its data, as many mebibytes of zeros: sound, or
// with its check broken where they begin.
struct PngRows {
  int given = -1;
  int64_t mebibytesPast = 0;
  bool damagedPast = false;
};
Bytes Png(const Image& picture, const PngRows& rows);
Bytes InterlacedPng(const Image& picture);
// A picture of at most 256 colours, see-through where it says so, as a palette with tRNS, or as grey (of its red) with
// alpha.
enum class SeeThrough { Palette, GreyAlpha };
Bytes SeeThroughPng(const Image& picture, SeeThrough kind);

// The most memory that this process has held at once so far.
int64_t PeakMegabytes();

}  // namespace kelmo::OddPictures
