#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/pictures/picture_work.h"
#include "framework/persistence/application_data.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class InventoryManager;
class Texture;
class World;
struct SectionRecord;

// One entry of the list of worlds.
struct WorldMetadata {
  std::int64_t Id = 0;
  std::shared_ptr<Texture> Screenshot;  // The grid fills it in when the world's cell is shown.
};

// Everything the game keeps on the device. A save that fails is logged and answers false; a load answers nothing
// when neither the file nor its backup can be read.
namespace DataManager {

bool SaveWorld(World& world);
std::unique_ptr<World> LoadWorld(std::int64_t id);

bool SaveSection(std::int64_t worldId, int realmId, const SectionRecord& section);
struct LoadedSection {
  std::unique_ptr<SectionRecord> record;
  bool corruptData = false;  // Its file was damaged, so its edges may not match its neighbours'.
  bool fromBackup = false;   // Its file is to be written again from the backup's record.
  bool unreadable = false;   // Its file is there but could not be read: nothing may be saved over it.
};
LoadedSection LoadSection(std::int64_t worldId, int realmId, Vector2i columnRow);

bool SaveInventory(const InventoryManager& inventory);
std::unique_ptr<InventoryManager> LoadInventory();

bool SaveApplicationData(const ApplicationData& data);
std::optional<ApplicationData> LoadApplicationData();

void SaveWorldScreenshot(const World& world);
// Read and decoded beside the game: nothing when the file is not there, or cannot be shown.
PictureWork::Job<std::optional<Image>> LoadWorldScreenshot(std::int64_t id);
void CopyDefaultScreenshotToWorld(std::int64_t id);

// Copies the files of a folder, and with `copySubDirs` all that lies below it. Throws std::runtime_error for a
// source that is not there and for a file that is there already, which it never replaces.
void DirectoryCopy(const std::filesystem::path& sourceDirName, const std::filesystem::path& destDirName,
                   bool copySubDirs);

// The latest first.
std::vector<WorldMetadata> ListWorlds();
void RemoveWorld(std::int64_t id);

// The new world's id, or 0 when it could not be made.
std::int64_t NewWorldFromPremade(std::string_view premadeName);

// Imports a world pack. Throws std::runtime_error, leaving nothing behind, when that fails.
std::int64_t NewWorldFromCompressedData(std::span<const std::uint8_t> pack);
// Writes a world as a pack. Throws std::runtime_error.
void SaveMyKelmoWorld(const std::filesystem::path& path, std::int64_t id);

}  // namespace DataManager
}  // namespace kelmo
