/*
 * Keeps the preferences as one flat JSON table in memory, between an explicit Load and Save.
 * Getters and setters touch only that table; a flag records whether it differs from what was
 * loaded or last saved, so an unneeded Save writes nothing. Load replaces the whole table, and
 * unsaved changes with it.
 */
#include "engine/io/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace kelmo::Preferences {
namespace {

using Json = nlohmann::json;

constexpr size_t kLargestFile = 1 << 16;

Json values = Json::object();
bool changed = false;

std::filesystem::path FilePath() { return Folders::Current().data / "preferences.json"; }

void Set(std::string_view key, Json value) {
  Json& stored = values[key];
  // Compared before the move below empties the value. A new key starts as null, so its first
  // number or text counts as a change, while setting 5 over 5 does not.
  changed = changed || stored != value;
  stored = std::move(value);
}

// What the file holds; nothing, and the log says why, when it is there but cannot be used.
Json Stored() {
  std::error_code error;
  const std::optional<Bytes> file = ReadFile(FilePath(), kLargestFile, error);
  if (error == std::errc::no_such_file_or_directory) return Json::object();
  if (error) {
    Log::Error("Failed to read {}: {}", LogName(FilePath()), error.message());
    return Json::object();
  }
  if (!file) {
    Log::Warning("Failed to read {}: it is over {} bytes long", LogName(FilePath()), kLargestFile);
    return Json::object();
  }
  // Told not to throw, the parser marks broken text as discarded, which is no object either; Load
  // then takes nothing from it.
  Json stored = Json::parse(*file, nullptr, false);
  if (!stored.is_object()) Log::Warning("Failed to read {}: it holds no table of settings", LogName(FilePath()));
  return stored;
}

}  // namespace

void Load() {
  const Json stored = Stored();
  values = Json::object();
  // A preference is a number or a text. Writing anything nested back would recurse as deep as the file likes.
  for (auto entry = stored.begin(); stored.is_object() && entry != stored.end(); ++entry) {
    if (entry->is_primitive()) values[entry.key()] = *entry;
  }
  changed = false;
}

void Save() {
  if (!changed) return;
  std::error_code error;
  // A failed write leaves the flag set, so the next Save tries again. Text that is not valid UTF-8
  // is written with replacement characters, where dump would otherwise throw.
  changed = !ReplaceFile(FilePath(), AsBytes(values.dump(2, ' ', false, Json::error_handler_t::replace)), error);
  if (changed) Log::Error("Could not write {}: {}", LogName(FilePath()), error.message());
}

bool HasKey(std::string_view key) { return values.contains(key); }

int GetInt(std::string_view key, int fallback) {
  const auto found = values.find(key);
  // A stored 3.0 or "3" is no integer, and gives the fallback.
  return found != values.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const auto found = values.find(key);
  return found != values.end() && found->is_string() ? found->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }

void SetString(std::string_view key, std::string_view value) { Set(key, value); }

}  // namespace kelmo::Preferences
