#pragma once

#include <filesystem>
#include <functional>

#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

// The envelope of every save: one record as a raw LZ4 block, with the one before it in a ".bak" companion.
// Whenever the process dies or a write fails, one of the two still holds a whole record.
namespace kelmo::SaveFile {

// The limit of a record, and of its compressed form.
inline constexpr int kMaxSize = 1 << 20;

using SaveDelegate = std::function<void(ByteWriter&)>;
// Throws DamagedData to refuse a record, and is then called again with the backup.
using LoadDelegate = std::function<void(ByteReader&)>;

struct LoadResult {
  bool loaded = false;       // from the file or from its backup
  bool corruptData = false;  // the file itself exists but could not be read
  bool fromBackup = false;   // the record is the backup's, so the file is to be written again
  // Neither file gave a record, and one of them is there but could not be read at all. It may still hold the
  // player's work, so nothing is saved over it for as long as the game runs.
  bool unreadable = false;
};

// A failure is logged, and leaves the previous record in place; a file that goes on failing alike is logged once.
// Something in the way of the backup or of the draft beside the file is gone round, and told of once.
bool WriteToCompressedFile(const std::filesystem::path& path, const SaveDelegate& save);
// The same, and why it failed in the system's words: for a record too large to keep, "File too large"; for a file
// that is there but could not be read, and is kept, "File exists".
bool WriteToCompressedFile(const std::filesystem::path& path, const SaveDelegate& save, std::error_code& error);
LoadResult ReadFromCompressedFile(const std::filesystem::path& path, const LoadDelegate& load);

}  // namespace kelmo::SaveFile
