#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace kelmo::VimoGrowTool {

// Values of mixed kinds by name, in the order they were added.
using Dictionary = nlohmann::ordered_json;

// Compact JSON. Text that is not UTF-8, as a device may report, is mended rather than refused.
std::string ToJson(const Dictionary& value);

namespace Version {
inline constexpr const char* Current = "2.3.0";
}

namespace ServiceUtils {

// The names on the wire: "TotalMemory" is "total_memory". By ASCII's rules, whatever the player's language.
std::string PascalToUnderscoreCase(std::string_view words);
std::string UnderscoreWordsToPascalCase(std::string_view words);

// The same value with its keys so converted, at every depth.
Dictionary WithUnderscoreKeys(const Dictionary& value);

}  // namespace ServiceUtils
}  // namespace kelmo::VimoGrowTool
