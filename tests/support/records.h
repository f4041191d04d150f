#pragma once

#include <gtest/gtest.h>
#include <lz4.h>

#include <array>
#include <bit>
#include <filesystem>
#include <string_view>

#include "engine/io/files.h"

// Save files made and opened by hand, without the game's readers and writers, which they are there to check.
namespace kelmo::Records {

inline void Append(Bytes& record, const Bytes& bytes) { record.insert(record.end(), bytes.begin(), bytes.end()); }

// Shorter than 128 bytes.
inline void Append(Bytes& record, std::string_view text) {
  record.push_back(static_cast<std::uint8_t>(text.size()));
  record.insert(record.end(), text.begin(), text.end());
}

template <class T>
  requires std::is_arithmetic_v<T> || std::is_enum_v<T>
void Append(Bytes& record, T value) {
  for (std::uint8_t byte : std::bit_cast<std::array<std::uint8_t, sizeof value>>(value)) record.push_back(byte);
}

// Each field takes as many bytes as its type has.
Bytes Record(const auto&... fields) {
  Bytes record;
  (Append(record, fields), ...);
  return record;
}

inline void Store(const std::filesystem::path& path, const Bytes& record) {
  std::string block(LZ4_compressBound(static_cast<int>(record.size())), '\0');
  block.resize(LZ4_compress_default(AsText(record).data(), block.data(), static_cast<int>(record.size()),
                                    static_cast<int>(block.size())));
  ASSERT_TRUE(ReplaceFile(path, AsBytes(block)));
}

// Empty when the file is missing or is no LZ4 block.
inline Bytes Stored(const std::filesystem::path& path) {
  const Bytes block = ReadFile(path).value_or(Bytes());
  std::string record(1 << 20, '\0');
  const int size = LZ4_decompress_safe(AsText(block).data(), record.data(), static_cast<int>(block.size()),
                                       static_cast<int>(record.size()));
  return {record.begin(), record.begin() + std::max(size, 0)};
}

}  // namespace kelmo::Records
