/*
 * Joins each kind of save to its path and its record format, and leaves the compressed file itself
 * to SaveFile. Loads hand out a record only after it has been read to the end. New worlds, premade
 * or imported, all pass through MakeWorldFromDirectory, which builds them in a draft folder and
 * renames it as the last step that can fail them; a pack is first unpacked into a scratch folder
 * of its own. Nothing is kept here between calls.
 */
#include "framework/persistence/data_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/io/held_folder.h"
#include "engine/io/log.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/inventory_manager_io.h"
#include "framework/persistence/save_file.h"
#include "framework/persistence/section_io.h"
#include "framework/persistence/world_io.h"
#include "framework/persistence/world_pack.h"
#include "interface/inventory/inventory_manager.h"
#include "world/jellies.h"
#include "world/model/world.h"
#include "world/rendering/screenshot_manager.h"

namespace kelmo::DataManager {
namespace {

namespace fs = std::filesystem;
using SaveFile::ReadFromCompressedFile;
using SaveFile::WriteToCompressedFile;

// A directory to work in, which is gone again however the work ends.
class ScratchDirectory {
 public:
  // Only clears the path; whoever works in it creates the folder. What an earlier run left has to
  // go, since DirectoryCopy refuses to replace files.
  explicit ScratchDirectory(fs::path path) : path_(std::move(path)) {
    std::error_code error;
    if (!RemoveAll(path_, error) && error)
      throw std::runtime_error(fmt::format("Failed to clear {}: {}", LogName(path_), error.message()));
  }
  // A copy would remove the folder while the other object still works in it.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  // The error is dropped, because an exception leaving a destructor would end the program.
  ~ScratchDirectory() {
    std::error_code ignored;
    RemoveAll(path_, ignored);
  }

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

fs::path SectionPath(std::int64_t worldId, int realmId, Vector2i columnRow) {
  return FilePaths::SectionBasePath(worldId, realmId) / SectionIO::FileNameForColumnRow(columnRow);
}

// Only a name that the id would give again is a world's.
std::optional<std::int64_t> IdFromName(const std::string& name) {
  // The result of from_chars needs no check, as the comparison catches every failure. "012" gives
  // 12 and "12.tmp" gives 12, neither of which prints as the name; text or a number too large
  // leaves 0, which prints as "0".
  std::int64_t id = 0;
  std::from_chars(name.data(), name.data() + name.size(), id);
  return std::to_string(id) == name ? std::optional(id) : std::nullopt;
}

// Only a name that its column and row would give again is a section's.
bool IsSectionFileName(std::string_view name) {
  constexpr std::string_view kStart = "s_";
  // The last underscore parts column from row, so "s_3_-4" gives 3 and -4. In "s_5" it is the one
  // at index 1, inside the start, and the name is refused before the ranges below could run
  // backwards.
  const size_t between = name.rfind('_');
  if (!name.starts_with(kStart) || between < kStart.size()) return false;
  Vector2i columnRow;
  std::from_chars(name.data() + kStart.size(), name.data() + between, columnRow.X);
  std::from_chars(name.data() + between + 1, name.data() + name.size(), columnRow.Y);
  return SectionIO::FileNameForColumnRow(columnRow) == name;
}

// A file that a world's saves write: its record, its thumbnail and its sections, each with its backup.
bool IsWorldFileName(std::string_view name) {
  // A backup counts as the file it belongs to: "world.data.bak" is judged as "world.data". The id
  // 0 below is arbitrary, since it only changes the folder and not the file name.
  if (name.ends_with(".bak")) name.remove_suffix(std::string_view(".bak").size());
  return name == FilePaths::WorldDataPath(0).filename() || name == FilePaths::WorldScreenshotPath(0).filename() ||
         IsSectionFileName(name);
}

bool CopyFile(const fs::path& source, const fs::path& destination, std::error_code& error) {
  // Holds the whole file in memory, with no limit on its size.
  const std::optional<Bytes> content = ReadFile(source, std::numeric_limits<size_t>::max(), error);
  return content && ReplaceFile(destination, *content, error);
}

// Reads a record of "world.data" wherever it lies. Its creation time is its own, which names its folder.
std::unique_ptr<World> ReadWorld(const fs::path& path) {
  // Reading a world takes an inventory as well. Without a Jellies instance a local one stands in,
  // and is dropped on return.
  InventoryManager discarded;
  InventoryManager& inventory = Jellies::Instance() ? Jellies::InventoryManager() : discarded;
  std::unique_ptr<World> loaded;
  ReadFromCompressedFile(path, [&](ByteReader& reader) {
    // Handed to `loaded` only after the read returns, so an attempt that throws halfway leaves no
    // partial world behind.
    auto world = std::make_unique<World>();
    WorldIO::Read(*world, reader, inventory);
    loaded = std::move(world);
  });
  return loaded;
}

// A copy is a new world: it takes its id as its creation time, which every save path follows from. The record and
// its backup are both written so before the copy gets its name, so that half a world, or one that would open as the
// world it came from, is never listed.
void MakeWorldFromDirectory(std::int64_t id, const fs::path& source) {
  // Lies beside the final folder, under a name such as "1700.tmp" that IdFromName refuses, so
  // ListWorlds passes over it. If anything below throws, its destructor removes the draft.
  const ScratchDirectory copy(FilePaths::WorldBasePath(id).native() + ".tmp");
  DirectoryCopy(source, copy.Path(), true);
  const fs::path record = copy.Path() / FilePaths::WorldDataPath(id).filename();
  const std::unique_ptr<World> world = ReadWorld(record);
  if (!world) throw DamagedData("There is no readable world in " + source.native());
  world->CreatedTimestamp = id;
  const auto save = [&](ByteWriter& writer) { WorldIO::Write(*world, writer); };
  for (int write = 0; write < 2; ++write) {
    if (std::error_code error; !WriteToCompressedFile(record, save, error))
      throw std::runtime_error(fmt::format("Failed to write {}: {}", LogName(record), error.message()));
  }
  // From here on the world is listed. The draft's path no longer exists, so its destructor has
  // nothing to remove.
  fs::rename(copy.Path(), FilePaths::WorldBasePath(id));
  // Has an effect only if the source brought no screenshot of its own.
  CopyDefaultScreenshotToWorld(id);
}

}  // namespace

bool SaveWorld(World& world) {
  // The record comes first: if it cannot be written, no thumbnail is added. A thumbnail that
  // cannot be copied does not change the answer.
  if (!WriteToCompressedFile(FilePaths::WorldDataPath(world.Id()),
                             [&](ByteWriter& writer) { WorldIO::Write(world, writer); }))
    return false;
  CopyDefaultScreenshotToWorld(world.Id());
  return true;
}

std::unique_ptr<World> LoadWorld(std::int64_t id) {
  // A save that a kill cut short left its draft; every file beside it is whole, so only the draft goes.
  ClearDrafts(FilePaths::WorldBasePath(id), IsWorldFileName);
  return ReadWorld(FilePaths::WorldDataPath(id));
}

bool SaveSection(std::int64_t worldId, int realmId, const SectionRecord& section) {
  return WriteToCompressedFile(SectionPath(worldId, realmId, section.columnRow),
                               [&](ByteWriter& writer) { SectionIO::Write(section, writer); });
}

LoadedSection LoadSection(std::int64_t worldId, int realmId, Vector2i columnRow) {
  std::unique_ptr<SectionRecord> loaded;
  const auto result = ReadFromCompressedFile(SectionPath(worldId, realmId, columnRow), [&](ByteReader& reader) {
    auto section = std::make_unique<SectionRecord>(SectionIO::Read(reader));
    // Thrown inside the callback, so a section lying under another's name is treated just like one
    // that SectionIO::Read finds damaged.
    if (section->columnRow != columnRow) throw DamagedData("it holds another section");
    loaded = std::move(section);
  });
  return {std::move(loaded), result.corruptData, result.fromBackup, result.unreadable};
}

bool SaveInventory(const InventoryManager& inventory) {
  return WriteToCompressedFile(FilePaths::InventoryPath(),
                               [&](ByteWriter& writer) { InventoryManagerIO::Write(inventory, writer); });
}

std::unique_ptr<InventoryManager> LoadInventory() {
  // Filled in place, so a failed read may leave it half filled. It is therefore returned only when
  // the result says that it was loaded.
  auto inventory = std::make_unique<InventoryManager>();
  const auto read = [&](ByteReader& reader) { InventoryManagerIO::Read(*inventory, reader); };
  return ReadFromCompressedFile(FilePaths::InventoryPath(), read).loaded ? std::move(inventory) : nullptr;
}

bool SaveApplicationData(const ApplicationData& data) {
  return WriteToCompressedFile(FilePaths::ApplicationDataPath(),
                               [&](ByteWriter& writer) { ApplicationDataIO::Write(data, writer); });
}

std::optional<ApplicationData> LoadApplicationData() {
  std::optional<ApplicationData> data;
  // The assignment happens only once Read has returned, so data that throws leaves `data` empty.
  ReadFromCompressedFile(FilePaths::ApplicationDataPath(),
                         [&](ByteReader& reader) { data = ApplicationDataIO::Read(reader); });
  return data;
}

void SaveWorldScreenshot(const World& world) {
  ScreenshotManager::SaveScreenshot(FilePaths::WorldScreenshotPath(world.Id()));
}

PictureWork::Job<std::optional<Image>> LoadWorldScreenshot(std::int64_t id) {
  constexpr std::int64_t kMostPixels = 2048L * 2048;  // A downloaded world can bring any picture.
  // The job owns its copy of the path, as it may run after this call has returned.
  return PictureWork::Start([file = FilePaths::WorldScreenshotPath(id)] {
    const std::optional<Bytes> bytes = ReadFile(file);
    return bytes ? Image::Decode(*bytes, PictureWork::ForTexture({.mostPixels = kMostPixels})) : std::nullopt;
  });
}

void CopyDefaultScreenshotToWorld(std::int64_t id) {
  const fs::path screenshot = FilePaths::WorldScreenshotPath(id);
  // A failure is passed over here; SaveWorld calls this each time it has written a record, so the
  // copy is tried again.
  if (std::error_code error; !fs::exists(screenshot, error))
    CopyFile(FilePaths::DefaultScreenshotPath(), screenshot, error);
}

void DirectoryCopy(const fs::path& sourceDirName, const fs::path& destDirName, bool copySubDirs) {
  if (!fs::is_directory(sourceDirName))
    throw std::runtime_error("Source directory does not exist or could not be found: " + sourceDirName.native());
  // Made before the loop, so an empty source still gives an empty folder.
  if (std::error_code error; !MakeFolders(destDirName, error))
    throw std::runtime_error(fmt::format("Failed to write {}: {}", LogName(destDirName), error.message()));
  // Subfolders wait until the files of this level are done, so the iterator is closed before the
  // recursion opens the next folder.
  std::vector<fs::path> subDirs;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceDirName)) {
    const fs::path copy = destDirName / entry.path().filename();
    if (entry.is_directory()) {
      subDirs.push_back(entry.path());
    } else if (std::error_code error; fs::exists(copy, error) || error) {
      // Also reached when it cannot be told whether the file exists: in doubt nothing is written.
      throw std::runtime_error("Cannot copy over " + LogName(copy));
    } else if (!CopyFile(entry.path(), copy, error)) {
      throw std::runtime_error(fmt::format("Failed to copy {}: {}", LogName(entry.path()), error.message()));
    }
  }
  if (!copySubDirs) return;
  for (const fs::path& subDir : subDirs) DirectoryCopy(subDir, destDirName / subDir.filename(), true);
}

std::vector<WorldMetadata> ListWorlds() {
  std::vector<WorldMetadata> worlds;
  std::error_code listed;
  // If the folder cannot be opened the loop does not run, and `listed` holds the reason.
  for (const fs::directory_entry& entry : fs::directory_iterator(FilePaths::WorldsPath(), listed)) {
    std::error_code unreadable;
    if (const auto id = IdFromName(entry.path().filename()); id && entry.is_directory(unreadable))
      worlds.push_back({*id});
  }
  // A missing folder is simply an empty list and is not logged.
  if (listed && listed != std::errc::no_such_file_or_directory)
    Log::Error("Failed to read {}: {}", LogName(FilePaths::WorldsPath()), listed.message());
  // Ids are creation times, so the greatest is the latest: 3, 20, 7 become 20, 7, 3.
  // GameState::WorldIdToOpen relies on this and takes the front.
  std::ranges::sort(worlds, std::greater(), &WorldMetadata::Id);
  return worlds;
}

void RemoveWorld(std::int64_t id) {
  // Only a failure that comes with an error throws.
  if (std::error_code error; !RemoveAll(FilePaths::WorldBasePath(id), error) && error)
    throw std::runtime_error(
        fmt::format("Failed to remove {}: {}", LogName(FilePaths::WorldBasePath(id)), error.message()));
}

std::int64_t NewWorldFromPremade(std::string_view premadeName) {
  const fs::path premadePath = FilePaths::PremadeWorldPath(premadeName);
  Log::Info("premadePath: {}", premadePath.native());
  // DamagedData and filesystem errors both derive from std::runtime_error, so a damaged record and
  // a failed rename also end up as 0 here.
  try {
    const std::int64_t id = World::NewId();
    MakeWorldFromDirectory(id, premadePath);
    return id;
  } catch (const std::runtime_error& error) {
    Log::Error("{}", error.what());
    return 0;
  }
}

std::int64_t NewWorldFromCompressedData(std::span<const std::uint8_t> pack) {
  const std::int64_t id = World::NewId();
  // Unpacked in the cache, apart from the saved worlds, and then copied. Both this folder and the
  // draft go if a step throws.
  const ScratchDirectory unpacked(FilePaths::TemporaryWorldPath(id));
  ByteReader reader(pack);
  WorldPack::RecursivelyUnpackFiles(unpacked.Path(), reader);
  MakeWorldFromDirectory(id, unpacked.Path());
  return id;
}

void SaveMyKelmoWorld(const fs::path& path, std::int64_t id) {
  ByteWriter writer;
  // The pack is complete in memory before `path` is touched, so a failure while packing leaves an
  // older file there as it was.
  WorldPack::RecursivelyPackFiles(FilePaths::WorldBasePath(id), writer);
  if (std::error_code error; !ReplaceFile(path, writer.Bytes(), error))
    throw std::runtime_error(fmt::format("Failed to write {}: {}", LogName(path), error.message()));
}

}  // namespace kelmo::DataManager
