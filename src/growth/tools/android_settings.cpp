/*
 * Collects a product's settings and writes them out as a JSON list. RegisterSettings turns the
 * product's textual defaults into typed ones, RegisterSetting stores them by name, and
 * GetSettingsString reads that store.
 */
#include "growth/tools/android_settings.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "growth/tools/dictionary.h"
#include "growth/tools/tiles.h"

namespace kelmo::VimoGrowTool {
namespace {

// " True " counts as true; "true x" and an empty text do not. The bitwise or with 32 lowers a
// letter: T, 84, becomes t, 116.
bool SaysTrue(const std::string& text) {
  std::istringstream words(text);
  std::string word;
  std::string more;
  words >> word >> more;
  return more.empty() && std::ranges::equal(word, std::string_view("true"), {}, [](char c) { return c | ('a' - 'A'); });
}

}  // namespace

void AndroidSettings::RegisterSetting(Setting setting) {
  // A known name is overwritten where it stands, so the list keeps its order and gains no
  // duplicate.
  const auto known = std::ranges::find(settings_, setting.Name, &Setting::Name);
  (known == settings_.end() ? settings_.emplace_back() : *known) = std::move(setting);
}

void AndroidSettings::RegisterSettings(const VimoPlatform::ProductInfo& product) {
  using Kind = VimoPlatform::AndroidProductInfo::VimoSettingType;
  if (!product.Android) return;
  for (const auto& [key, kind, defaultValue] : product.Android->Settings) {
    if (key == Parents::ParentsPrefsKey && !product.ParentsEnabled) continue;
    if (key == Promo::PromoPrefsKey && !product.PromoEnabled) continue;
    // A setting of kind Unknown matches none of these and is left out.
    if (kind == Kind::Toggle) RegisterSetting({key, SettingType::Toggle, SaysTrue(defaultValue)});
    if (kind == Kind::String) RegisterSetting({key, SettingType::String, defaultValue});
    if (kind == Kind::ToggleAlert) RegisterSetting({key, SettingType::ToggleAlert, SaysTrue(defaultValue)});
  }
}

std::string AndroidSettings::GetSettingsString() const {
  Dictionary list = Dictionary::array();
  for (const auto& [name, type, defaultValue] : settings_) {
    // The default becomes a JSON boolean or string, according to what it holds.
    const auto value = std::visit([](const auto& either) { return Dictionary(either); }, defaultValue);
    list.push_back({{"Name", name}, {"Type", type}, {"DefaultValue", value}});
  }
  return ToJson(list);
}

}  // namespace kelmo::VimoGrowTool
