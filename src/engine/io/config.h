#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The settings of an installation, from the JSON object in the file that --config names.
namespace kelmo::Config {

// An empty path gives no settings. Throws one plain sentence if the file cannot be used.
void Load(const std::filesystem::path& file);

std::string GetString(std::string_view key, std::string_view fallback = {});
std::vector<std::string> GetStrings(std::string_view key);
double GetNumber(std::string_view key, double fallback);

}  // namespace kelmo::Config
