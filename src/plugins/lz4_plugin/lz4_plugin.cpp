/*
 * Hands raw LZ4 blocks to the library and passes its results back unchanged.
 */
#include "plugins/lz4_plugin/lz4_plugin.h"

#include <lz4.h>

std::int32_t CompressBuffer(const std::uint8_t* input, std::int32_t input_length, std::uint8_t* output,
                            std::int32_t output_length) {
  return LZ4_compress_default(reinterpret_cast<const char*>(input), reinterpret_cast<char*>(output), input_length,
                              output_length);
}

// The block has no end mark, so `input_length` must be its exact size, while `output_length` is
// only an upper limit.
std::int32_t DecompressBuffer(const std::uint8_t* input, std::int32_t input_length, std::uint8_t* output,
                              std::int32_t output_length) {
  return LZ4_decompress_safe(reinterpret_cast<const char*>(input), reinterpret_cast<char*>(output), input_length,
                             output_length);
}
