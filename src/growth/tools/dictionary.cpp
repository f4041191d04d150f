/*
 * Turns dictionaries into JSON text and converts names between PascalCase and underscore case,
 * letter by letter.
 */
#include "growth/tools/dictionary.h"

#include <nlohmann/json.hpp>

#include "engine/io/split.h"

namespace kelmo::VimoGrowTool {

std::string ToJson(const Dictionary& value) { return value.dump(-1, ' ', false, Dictionary::error_handler_t::replace); }

namespace ServiceUtils {
namespace {

constexpr char kCaseBit = 'a' - 'A';

}  // namespace

// Each capital after the first character starts a new word, so a run of them is split:
// "SDKVersion" becomes "s_d_k_version".
std::string PascalToUnderscoreCase(std::string_view words) {
  std::string result;
  for (const char letter : words) {
    const bool isCapital = letter >= 'A' && letter <= 'Z';
    if (isCapital && !result.empty()) result += '_';
    result += isCapital ? static_cast<char>(letter | kCaseBit) : letter;
  }
  return result;
}

std::string UnderscoreWordsToPascalCase(std::string_view words) {
  std::string result;
  for (const std::string_view word : Split(words, '_')) {
    const size_t first = result.size();
    result += word;
    // For an empty word this reads the string's closing null character, which is no lowercase
    // letter, so nothing is changed.
    if (result[first] >= 'a' && result[first] <= 'z') result[first] ^= kCaseBit;
  }
  return result;
}

Dictionary WithUnderscoreKeys(const Dictionary& value) {
  // Ends the recursion: whatever is not an object, an array included, comes back as it is.
  if (!value.is_object()) return value;
  Dictionary converted = Dictionary::object();
  for (const auto& entry : value.items())
    converted[PascalToUnderscoreCase(entry.key())] = WithUnderscoreKeys(entry.value());
  return converted;
}

}  // namespace ServiceUtils
}  // namespace kelmo::VimoGrowTool
