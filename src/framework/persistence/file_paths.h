#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// Where everything that is saved lies.
namespace kelmo::FilePaths {

std::filesystem::path WorldsPath();
std::filesystem::path WorldBasePath(std::int64_t id);
std::filesystem::path WorldDataPath(std::int64_t id);
std::filesystem::path WorldScreenshotPath(std::int64_t id);
std::filesystem::path RealmBasePath(std::int64_t worldId, int realmId);
std::filesystem::path SectionBasePath(std::int64_t worldId, int realmId);
std::filesystem::path ApplicationDataPath();
std::filesystem::path InventoryPath();
std::filesystem::path TemporaryWorldPath(std::int64_t id);
std::filesystem::path BackupPathFromPath(const std::filesystem::path& file);

// These two ship with the game and are read where they lie.
std::filesystem::path PremadeWorldPath(std::string_view name);
std::filesystem::path DefaultScreenshotPath();

}  // namespace kelmo::FilePaths
