#include "framework/persistence/save_file.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/io/files.h"
#include "engine/io/held_folder.h"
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

Read TryLoad(const fs::path& path, const LoadDelegate& load) {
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
  // An empty file, the first save's backup among them, fails to decompress, as one too long to read does.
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

// Makes a draft beside the file: the usual one, or another when what stands there cannot be removed. What a kill left
// there is taken away only where it is in the way.
std::optional<std::string> MakeDraft(const HeldFolder& folder, const std::string& file,
                                     const std::function<bool(const std::string&, std::error_code&)>& make,
                                     std::error_code& error) {
  const std::string usual = file + ".tmp";
  for (int other = 0; other <= kOtherDrafts; ++other) {
    const std::string draft = other == 0 ? usual : fmt::format("{}.{}", usual, other);
    std::error_code removing;
    const bool made =
        make(draft, error) || (error == std::errc::file_exists && folder.Remove(draft, removing) && make(draft, error));
    if (!made && error != std::errc::file_exists) return std::nullopt;
    if (!made) continue;
    if (other == 0) {
      toldInTheWay.erase(folder.Path() / usual);
    } else {
      TellInTheWay(folder.Path() / usual);
    }
    return draft;
  }
  return std::nullopt;
}

enum class Step { Done, InTheWay, Failed };
// A draft may be a second name of the file that it goes over, where a failed save left the backup so.
enum class Draft { New, SecondName };

// Renames a finished draft over the file, or takes it away again. An empty folder there gives way; one that holds
// anything is left alone.
Step PutInPlace(const HeldFolder& folder, const std::string& draft, const std::string& file, Draft kind,
                std::error_code& error) {
  const bool moved = kind == Draft::New ? folder.Rename(draft, file, error) : folder.MoveOver(draft, file, error);
  if (moved) return Step::Done;
  std::error_code ignored;
  folder.Remove(draft, ignored);
  return IsInTheWay(error) ? Step::InTheWay : Step::Failed;
}

// Where one save writes. The record's folder is its backup's, but where the player's own link at the file's name
// leads elsewhere: the record is then written where the link leads, and its backup beside the link, where the loader
// looks for it.
struct Places {
  const HeldFolder& record;
  std::string file;
  const HeldFolder& backups;
  std::string backup;
};

// The record in place stays there while its backup is made, so that a kill at any instant leaves the file whole.
// A link costs no writing; a folder that cannot hold one, or another disk, gets a synced copy. A backup that cannot be
// put in its place is gone without, and the file is saved all the same.
bool KeepAsBackup(const Places& places, std::span<const std::uint8_t> record, std::error_code& error) {
  const HeldFolder& folder = places.backups;
  const auto linkOrCopy = [&](const std::string& draft, std::error_code& failed) {
    return places.record.Link(places.file, folder, draft, failed) ||
           (failed != std::errc::file_exists && folder.WriteNew(draft, record, HeldFolder::Sync::Yes, failed));
  };
  const std::optional<std::string> draft = MakeDraft(folder, places.backup, linkOrCopy, error);
  if (!draft) return false;
  switch (PutInPlace(folder, *draft, places.backup, Draft::SecondName, error)) {
    case Step::Done:
      toldInTheWay.erase(folder.Path() / places.backup);
      return true;
    case Step::InTheWay:
      TellInTheWay(folder.Path() / places.backup);
      return true;
    case Step::Failed:
      return false;
  }
  return false;
}

Step WriteRecord(const HeldFolder& folder, const std::string& file, std::span<const std::uint8_t> record,
                 std::error_code& error) {
  const auto write = [&](const std::string& draft, std::error_code& failed) {
    return folder.WriteNew(draft, record, HeldFolder::Sync::Yes, failed);
  };
  const std::optional<std::string> draft = MakeDraft(folder, file, write, error);
  return draft ? PutInPlace(folder, *draft, file, Draft::New, error) : Step::Failed;
}

// Where something that is no file stands in the file's place, the record goes where the loader then looks: its
// backup. Every save tries the file first.
bool WriteRecordOrBackup(const Places& places, std::span<const std::uint8_t> record, std::error_code& error) {
  const fs::path path = places.record.Path() / places.file;
  const Step step = WriteRecord(places.record, places.file, record, error);
  if (step == Step::Done) toldInTheWay.erase(path);
  if (step != Step::InTheWay || !StandsInTheWay(path)) return step == Step::Done;
  TellInTheWay(path);
  return WriteRecord(places.backups, places.backup, record, error) == Step::Done;
}

// Once, after the renames of the save: a power cut could otherwise take a rename back, or the backup's link beside it.
bool SyncFolders(const Places& places, std::error_code& error) {
  return places.record.SyncNames(error) && (&places.record == &places.backups || places.backups.SyncNames(error));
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

  // The folder is looked at once for the whole save; what stops it stops the write, which says why.
  const std::optional<HeldFolder> folder = HeldFolder::Open(path.parent_path(), HeldFolder::Missing::Make, error);
  const std::optional<HeldFolder::Destination> file = folder ? folder->Follow(path.filename(), error) : std::nullopt;
  if (!file) {
    TellFailedWrite(path, error);
    return false;
  }
  const Places places{
      .record = file->Folder(*folder), .file = file->name, .backups = *folder, .backup = backup.filename()};
  const bool previousIsWhole = !refusedFiles.contains(path) && Convert(DecompressBuffer, previous);
  if ((previousIsWhole && !KeepAsBackup(places, previous, error)) || !WriteRecordOrBackup(places, *compressed, error)) {
    TellFailedWrite(path, error);
    return false;
  }
  refusedFiles.erase(path);
  // A backup from the first save on, empty until there is a record to keep; one that is there is left as it is.
  const bool backedUp = previousIsWhole && !toldInTheWay.contains(backup);
  std::error_code placeholder;
  if (!backedUp) (void)folder->WriteNew(places.backup, {}, HeldFolder::Sync::No, placeholder);
  if (!SyncFolders(places, error)) {
    TellFailedWrite(path, error);
    return false;
  }
  failingWrites.erase(path);
  return true;
}

LoadResult ReadFromCompressedFile(const fs::path& path, const LoadDelegate& load) {
  const Read file = TryLoad(path, load);
  if (file == Read::Loaded) {
    Release(path);
    return {.loaded = true};
  }
  if (file == Read::Refused) refusedFiles.insert(path);

  const Read backup = TryLoad(FilePaths::BackupPathFromPath(path), load);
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
