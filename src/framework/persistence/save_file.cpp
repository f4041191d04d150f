#include "framework/persistence/save_file.h"

#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "framework/persistence/file_paths.h"
#include "plugins/lz4_plugin/lz4_plugin.h"

namespace kelmo::SaveFile {
namespace {

namespace fs = std::filesystem;

// Files whose record was refused. They may decompress well, but must never take the place of a backup.
std::set<fs::path> refusedFiles;

// Runs one of the plugin's two calls. The result is a copy, so a load may start while another is being read.
std::optional<Bytes> Convert(decltype(&CompressBuffer) call, const Bytes& input) {
  static const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(kMaxSize);
  if (input.empty() || input.size() > kMaxSize) return std::nullopt;
  const int size = call(input.data(), static_cast<int>(input.size()), scratch.get(), kMaxSize);
  if (size <= 0) return std::nullopt;
  return Bytes(scratch.get(), scratch.get() + size);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The record in place stays there while its backup is made, so that a kill at any instant leaves the file whole.
// A link costs no writing; a folder that cannot hold one gets a synced copy.
bool KeepAsBackup(const fs::path& path, const fs::path& backup, std::span<const std::uint8_t> record) {
  const fs::path draft = backup.native() + ".tmp";
  std::error_code error;
  fs::remove(draft, error);
  fs::create_hard_link(path, draft, error);
  if (error) return ReplaceFile(backup, record);
  fs::rename(draft, backup, error);
  return !error;
}

bool TryLoad(const fs::path& path, const LoadDelegate& load) {
  const std::optional<Bytes> record = Convert(DecompressBuffer, ReadFile(path, kMaxSize).value_or(Bytes()));
  if (!record) {
    Log::Warning("Failed to decompress file");
    return false;
  }
  try {
    ByteReader reader(*record);
    load(reader);
    return true;
  } catch (const DamagedData& error) {
    Log::Warning("Failed to read {}: {}", path.native(), error.what());
    return false;
  }
}

}  // namespace

bool WriteToCompressedFile(const fs::path& path, const SaveDelegate& save) {
  ByteWriter writer;
  save(writer);
  const std::optional<Bytes> compressed = Convert(CompressBuffer, writer.Bytes());
  if (!compressed) {
    Log::Warning("Failed to compress buffer");
    return false;
  }

  const fs::path backup = FilePaths::BackupPathFromPath(path);
  const Bytes previous = ReadFile(path, kMaxSize).value_or(Bytes());
  // Most autosaves change nothing, and waiting for the disk can cost a frame.
  if (previous == compressed && ReadFile(backup, kMaxSize) == compressed) return true;

  const bool previousIsWhole = !refusedFiles.contains(path) && Convert(DecompressBuffer, previous);
  if ((previousIsWhole && !KeepAsBackup(path, backup, previous)) || !ReplaceFile(path, *compressed)) {
    Log::Error("Failed to write {}", path.native());
    return false;
  }
  refusedFiles.erase(path);
  if (!Exists(backup)) const std::ofstream emptyBackup(backup);
  return true;
}

LoadResult ReadFromCompressedFile(const fs::path& path, const LoadDelegate& load) {
  const bool present = Exists(path);
  if (present && TryLoad(path, load)) return {.loaded = true};
  if (present) refusedFiles.insert(path);

  const fs::path backup = FilePaths::BackupPathFromPath(path);
  return {.loaded = Exists(backup) && TryLoad(backup, load), .corruptData = present};
}

}  // namespace kelmo::SaveFile
