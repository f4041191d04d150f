/*
 * Builds each path from the one above it, so a change to a parent moves everything below; saves
 * lie under the data folder, scratch worlds under the cache and shipped files under the assets.
 */
#include "framework/persistence/file_paths.h"

#include "engine/io/files.h"

namespace kelmo::FilePaths {

using std::filesystem::path;

path WorldsPath() { return Folders::Current().data / "worlds"; }
path WorldBasePath(std::int64_t id) { return WorldsPath() / std::to_string(id); }
path WorldDataPath(std::int64_t id) { return WorldBasePath(id) / "world.data"; }
path WorldScreenshotPath(std::int64_t id) { return WorldBasePath(id) / "screenshot.png"; }
path RealmBasePath(std::int64_t worldId, int realmId) {
  return WorldBasePath(worldId) / ("r_" + std::to_string(realmId));
}
// Realm 2 of world 5 has its sections in "worlds/5/r_2/sections".
path SectionBasePath(std::int64_t worldId, int realmId) { return RealmBasePath(worldId, realmId) / "sections"; }
path ApplicationDataPath() { return Folders::Current().data / "application/application.data"; }
path InventoryPath() { return Folders::Current().data / "application/inventory.data"; }
path TemporaryWorldPath(std::int64_t id) { return Folders::Current().cache / "worlds" / std::to_string(id); }
// Added after the extension rather than in its place: "world.data" becomes "world.data.bak".
path BackupPathFromPath(const path& file) { return file.native() + ".bak"; }

path PremadeWorldPath(std::string_view name) { return Assets::Root() / "PremadeWorlds" / name; }
path DefaultScreenshotPath() { return Assets::Root() / "art" / "default_screenshot.png"; }

}  // namespace kelmo::FilePaths
