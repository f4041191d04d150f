/*
 * Keeps one JSON object in memory and answers typed lookups from it, where a missing key reads as
 * null and so gives the fallback or an empty list.
 */
#include "engine/io/config.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"

namespace kelmo::Config {
namespace {

using Json = nlohmann::json;

Json settings = Json::object();

Json Find(std::string_view key) { return settings.value(key, Json()); }

}  // namespace

void Load(const std::filesystem::path& file) {
  // An unreadable file parses as no bytes and fails the check below.
  Json loaded = file.empty() ? Json::object() : Json::parse(ReadFile(file).value_or(Bytes()), nullptr, false);
  if (!loaded.is_object()) throw std::runtime_error("The settings file " + file.native() + " holds no JSON object.");
  // Set last, so a failed load keeps the earlier settings.
  settings = std::move(loaded);
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const Json value = Find(key);
  return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

// The library iterates a lone value as itself, so one string gives a list of one, and null gives
// none.
std::vector<std::string> GetStrings(std::string_view key) {
  std::vector<std::string> strings;
  for (const Json& value : Find(key)) {
    if (value.is_string()) strings.push_back(value);
  }
  return strings;
}

double GetNumber(std::string_view key, double fallback) {
  const Json value = Find(key);
  return value.is_number() ? value.get<double>() : fallback;
}

}  // namespace kelmo::Config
