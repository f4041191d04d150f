/*
 * Loads a table of phrases from JSON once, in the constructor, and answers lookups from it.
 */
#include "engine/text/phrases.h"

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace kelmo {

Phrases::Phrases(const std::string& language) {
  constexpr std::string_view kFile = "texts/localization.json";
  try {
    const auto languages = nlohmann::json::parse(Assets::ReadText(kFile));
    nlohmann::json chosen = languages.at("default");
    if (languages.contains(language)) {
      chosen.update(languages[language]);
    } else {
      Log::Info("No language found for {}", language);
    }
    chosen.get_to(phrases_);
  } catch (const nlohmann::json::exception& error) {
    // A file that does not parse, a missing "default" and a phrase that is not a string all end up
    // here.
    throw AssetError(fmt::format("{}: {}", kFile, error.what()));
  }
}

std::string Phrases::operator[](const std::string& key) const {
  const auto found = phrases_.find(key);
  return found == phrases_.end() ? key : found->second;
}

}  // namespace kelmo
