#pragma once

#include <cstdint>

// Save files are raw LZ4 blocks: no frame and no stored length. Both calls answer the number of bytes produced,
// or 0 or less on failure, and never write past the output's capacity.
extern "C" {

std::int32_t CompressBuffer(const std::uint8_t* input, std::int32_t input_length, std::uint8_t* output,
                            std::int32_t output_length);
std::int32_t DecompressBuffer(const std::uint8_t* input, std::int32_t input_length, std::uint8_t* output,
                              std::int32_t output_length);
}
