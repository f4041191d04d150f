#pragma once

#include <cstdint>

// The strip of coloured blocks that carries a piece of the world on a photo. docs/photo_code.md has the format.
// Pictures go row by row from the top.
extern "C" {

struct BcColor {
  std::uint8_t r, g, b, a;
};

// Sets bcCalculateEncodedDataSize colours. A code carries the first 848 bytes of the source, or zeros in their place.
void bcEncodeData(const std::uint8_t* source, std::uint32_t source_size, BcColor* blocks);

// Lays the blocks out inside their frame, and sets all `width` times `height` pixels.
void bcFormatPixels(const BcColor* blocks, std::uint32_t count, std::uint32_t width, std::uint32_t height,
                    std::uint32_t block_size, BcColor* pixels);

// Reads the code on a photo, from a PNG or JPEG file that may be hostile. The code's size is given as the numbers of
// its last column and row. Answers the number of bytes written, which is 0 when there is no readable code.
std::uint32_t bcProcessImageFile(const std::uint8_t* file, std::uint32_t file_size, std::uint8_t* output,
                                 std::uint32_t output_size, std::int32_t code_width, std::int32_t code_height);

// Every code has the same number of blocks. 0 for a source that is too long.
std::uint32_t bcCalculateEncodedDataSize(std::uint32_t source_size);

// The picture's size in pixels. False if the blocks do not fit a code, or the picture exceeds a desired size above 0.
bool bcCalculateImageDimensions(std::uint32_t encoded_size, std::uint32_t* width, std::uint32_t* height,
                                std::uint32_t block_size, std::int32_t desired_width, std::int32_t desired_height);
}
