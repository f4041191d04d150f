#pragma once

#include <string>

// A few switches and counters, kept in "preferences.json" in the data folder.
namespace kelmo::Preferences {

// Starts afresh from the file; one that is missing or damaged holds nothing.
void Load();
void Save();  // Writes only what has changed. The host calls it at every pause.

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);

}  // namespace kelmo::Preferences
