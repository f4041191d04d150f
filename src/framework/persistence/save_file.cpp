#include "framework/persistence/save_file.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "framework/persistence/file_paths.h"
#include "plugins/lz4_plugin/lz4_plugin.h"

namespace kelmo::SaveFile {
namespace {

namespace fs = std::filesystem;

// Files whose record was refused. They may decompress well, but must never take the place of a backup.
std::set<fs::path> refusedFiles;
// Files that could not be read at all, with nothing read in their place: what the game holds for them is new.
std::set<fs::path> heldFiles;
// What the log has told of, once each: files and folders that cannot be read, held files that a save passed by, and
// things in the way of a save, which are told of again when they come back after a save got through.
std::set<fs::path> toldUnreadable;
std::set<fs::path> toldHeld;
std::set<fs::path> toldInTheWay;
// Why each file that is failing to be written failed last. Every autosave tries it again, and it is told of once
// more only when its reason changes, or when it fails again after it has been written.
std::map<fs::path, std::error_code> failingWrites;

// Beside the usual draft, for when something that cannot be removed stands there.
constexpr int kOtherDrafts = 3;

// Runs one of the plugin's two calls. The result is a copy, so a load may start while another is being read.
std::optional<Bytes> Convert(decltype(&CompressBuffer) call, const Bytes& input) {
  static const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(kMaxSize);
  if (input.empty() || input.size() > kMaxSize) return std::nullopt;
  const int size = call(input.data(), static_cast<int>(input.size()), scratch.get(), kMaxSize);
  if (size <= 0) return std::nullopt;
  return Bytes(scratch.get(), scratch.get() + size);
}

// The outermost of the file and the folders above it that cannot be looked into: the one for a parent to mend.
fs::path Culprit(const fs::path& file, std::error_code& error) {
  fs::path culprit = file;
  for (fs::path folder = file.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
    std::error_code looked;
    const fs::directory_iterator look(folder, looked);
    if (!looked) break;
    culprit = folder;
    error = looked;
  }
  return culprit;
}

void TellUnreadable(const fs::path& file, std::error_code error) {
  const fs::path culprit = Culprit(file, error);
  if (toldUnreadable.insert(culprit).second) Log::Error("Failed to read {}: {}", LogName(culprit), error.message());
}

void TellFailedWrite(const fs::path& file, const std::error_code& error) {
  const auto [told, first] = failingWrites.try_emplace(file, error);
  if (first || std::exchange(told->second, error) != error)
    Log::Error("Failed to write {}: {}", LogName(file), error.message());
}

void TellInTheWay(const fs::path& obstacle) {
  if (toldInTheWay.insert(obstacle).second)
    Log::Warning("{} is in the way, so the save goes round it", LogName(obstacle));
}

enum class Read { Missing, Loaded, Refused, Unreadable };
enum class Copy { File, Backup };

Read TryLoad(const fs::path& path, Copy copy, const LoadDelegate& load) {
  std::error_code error;
  const std::optional<Bytes> file = ReadFile(path, kMaxSize, error);
  // A file below a folder that is missing is missing too; one below something else that stands there is not.
  if (error && error != std::errc::no_such_file_or_directory) {
    TellUnreadable(path, error);
    return Read::Unreadable;
  }
  // It and the folders above it can be read again, and are told of if they cannot be once more.
  for (fs::path place = path; place.has_relative_path(); place = place.parent_path()) toldUnreadable.erase(place);
  if (error) return Read::Missing;
  // The first save of a file leaves an empty backup beside it, which holds no record yet rather than a damaged one.
  if (copy == Copy::Backup && file->empty()) return Read::Missing;
  const std::optional<Bytes> record = Convert(DecompressBuffer, file.value_or(Bytes()));
  if (!record) {
    Log::Warning("Failed to decompress file {}", LogName(path));
    return Read::Refused;
  }
  try {
    ByteReader reader(*record);
    load(reader);
    return Read::Loaded;
  } catch (const DamagedData& damage) {
    Log::Warning("Failed to read {}: {}", LogName(path), damage.what());
    return Read::Refused;
  }
}

// Whether the name is taken by something that a file cannot be renamed over, rather than the disk failing.
bool IsInTheWay(const std::error_code& error) {
  using enum std::errc;
  return error == is_a_directory || error == directory_not_empty || error == file_exists ||
         error == operation_not_permitted || error == permission_denied || error == device_or_resource_busy;
}

// Where the file is something else, the loader takes its backup.
bool StandsInTheWay(const fs::path& file) {
  std::error_code error;
  const fs::file_type type = fs::symlink_status(file, error).type();
  return type != fs::file_type::regular && type != fs::file_type::not_found;
}

// A draft beside the file that nothing holds: the usual one, or another when what stands there cannot be removed.
std::optional<fs::path> FreeDraft(const fs::path& file, std::error_code& error) {
  if (!LiesInside(file.parent_path(), error)) return std::nullopt;
  const fs::path usual = file.native() + ".tmp";
  for (int other = 0; other <= kOtherDrafts; ++other) {
    const fs::path draft = other == 0 ? usual : fs::path(fmt::format("{}.{}", usual.native(), other));
    std::error_code looked;
    Remove(draft, error);
    if (fs::symlink_status(draft, looked).type() != fs::file_type::not_found) {
      if (!error) error = std::make_error_code(std::errc::file_exists);
      continue;
    }
    error.clear();
    if (other == 0) {
      toldInTheWay.erase(usual);
    } else {
      TellInTheWay(usual);
    }
    return draft;
  }
  return std::nullopt;
}

enum class Step { Done, InTheWay, Failed };

// Renames a finished draft over the file, or takes it away again.
Step PutInPlace(const fs::path& draft, const fs::path& path, std::error_code& error) {
  std::error_code ignored;
  // An empty folder gives way; one that holds anything is left alone.
  if (fs::is_directory(fs::symlink_status(path, ignored))) Remove(path, ignored);
  if (MoveOver(draft, path, error)) return Step::Done;
  Remove(draft, ignored);
  return IsInTheWay(error) ? Step::InTheWay : Step::Failed;
}

// The record in place stays there while its backup is made, so that a kill at any instant leaves the file whole.
// A link costs no writing; a folder that cannot hold one gets a synced copy. A backup that cannot be put in its place
// is gone without, and the file is saved all the same.
bool KeepAsBackup(const fs::path& path, const fs::path& backup, std::span<const std::uint8_t> record,
                  std::error_code& error) {
  const std::optional<fs::path> draft = FreeDraft(backup, error);
  if (!draft) return false;
  std::error_code linked;
  fs::create_hard_link(path, *draft, linked);
  if (linked && !WriteAndSync(*draft, record, error)) {
    std::error_code ignored;
    Remove(*draft, ignored);
    return false;
  }
  switch (PutInPlace(*draft, backup, error)) {
    case Step::Done:
      toldInTheWay.erase(backup);
      return true;
    case Step::InTheWay:
      TellInTheWay(backup);
      return true;
    case Step::Failed:
      return false;
  }
  return false;
}

Step WriteRecord(const fs::path& path, std::span<const std::uint8_t> record, std::error_code& error) {
  const std::optional<fs::path> draft = FreeDraft(path, error);
  if (!draft) return Step::Failed;
  if (WriteAndSync(*draft, record, error)) return PutInPlace(*draft, path, error);
  std::error_code ignored;
  Remove(*draft, ignored);
  return Step::Failed;
}

// Where something that is no file stands in the file's place, the record goes where the loader then looks: its
// backup. Every save tries the file first.
bool WriteRecordOrBackup(const fs::path& path, const fs::path& backup, std::span<const std::uint8_t> record,
                         std::error_code& error) {
  const Step step = WriteRecord(path, record, error);
  if (step == Step::Done) toldInTheWay.erase(path);
  if (step != Step::InTheWay || !StandsInTheWay(path)) return step == Step::Done;
  TellInTheWay(path);
  return WriteRecord(backup, record, error) == Step::Done;
}

// What the game holds for the file came from a record again.
void Release(const fs::path& path) {
  heldFiles.erase(path);
  toldHeld.erase(path);
}

}  // namespace

bool WriteToCompressedFile(const fs::path& path, const SaveDelegate& save) {
  std::error_code ignored;
  return WriteToCompressedFile(path, save, ignored);
}

bool WriteToCompressedFile(const fs::path& path, const SaveDelegate& save, std::error_code& error) {
  error.clear();
  if (heldFiles.contains(path)) {
    if (toldHeld.insert(path).second) Log::Warning("Saved nothing over {}, which could not be read", LogName(path));
    error = std::make_error_code(std::errc::file_exists);
    return false;
  }

  ByteWriter writer;
  save(writer);
  const std::optional<Bytes> compressed = Convert(CompressBuffer, writer.Bytes());
  if (!compressed) {
    Log::Warning("Failed to compress buffer");
    error = std::make_error_code(std::errc::file_too_large);
    return false;
  }

  const fs::path backup = FilePaths::BackupPathFromPath(path);
  const Bytes previous = ReadFile(path, kMaxSize).value_or(Bytes());
  // Most autosaves change nothing, and waiting for the disk can cost a frame.
  const bool goneRound = toldInTheWay.contains(path) && StandsInTheWay(path);
  if ((previous == compressed || goneRound) && ReadFile(backup, kMaxSize) == compressed) return true;

  MakeFolders(path.parent_path(), error);  // what stops it stops the write, which says why
  const bool previousIsWhole = !refusedFiles.contains(path) && Convert(DecompressBuffer, previous);
  if ((previousIsWhole && !KeepAsBackup(path, backup, previous, error)) ||
      !WriteRecordOrBackup(path, backup, *compressed, error)) {
    TellFailedWrite(path, error);
    return false;
  }
  failingWrites.erase(path);
  refusedFiles.erase(path);
  error.clear();
  // A first save leaves an empty backup, which the loader reads as none.
  std::error_code placeholder;
  if (fs::symlink_status(backup, placeholder).type() == fs::file_type::not_found)
    (void)WriteFile(backup, {}, placeholder);
  return true;
}

LoadResult ReadFromCompressedFile(const fs::path& path, const LoadDelegate& load) {
  const Read file = TryLoad(path, Copy::File, load);
  if (file == Read::Loaded) {
    Release(path);
    return {.loaded = true};
  }
  if (file == Read::Refused) refusedFiles.insert(path);

  const Read backup = TryLoad(FilePaths::BackupPathFromPath(path), Copy::Backup, load);
  const bool loaded = backup == Read::Loaded;
  const bool unreadable = !loaded && (file == Read::Unreadable || backup == Read::Unreadable);
  if (unreadable) {
    heldFiles.insert(path);
  } else {
    Release(path);
  }
  return {.loaded = loaded, .corruptData = file != Read::Missing, .fromBackup = loaded, .unreadable = unreadable};
}

}  // namespace kelmo::SaveFile
