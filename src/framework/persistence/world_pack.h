#pragma once

#include <filesystem>

#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

// A world's directory flattened into one run of bytes, so that it can travel as a single download.
namespace kelmo::WorldPack {

// Both throw std::runtime_error when the disk fails them.
void RecursivelyPackFiles(const std::filesystem::path& directory, ByteWriter& writer);
// A pack is a stranger's data: one that is malformed throws DamagedData, and none writes outside the directory.
void RecursivelyUnpackFiles(const std::filesystem::path& directory, ByteReader& reader);

}  // namespace kelmo::WorldPack
