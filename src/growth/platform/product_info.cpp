/*
 * Answers questions about a product's settings and finds a product by its identifier in a loaded
 * resource.
 */
#include "growth/platform/product_info.h"

#include <regex>

#include "engine/io/config.h"
#include "engine/io/log.h"
#include "engine/scene/template.h"

namespace kelmo::VimoPlatform {

bool ProductInfo::CheckVersion(const std::string& input) {
  // The end is not anchored: "1.2-beta" passes, while "1" and "01.2" do not. Being static, the
  // pattern is compiled once.
  static const std::regex versionPattern(R"(^(?:0|[1-9][0-9]*)(?:\.(0|[1-9][0-9]*))+)");
  return std::regex_search(input, versionPattern);
}

bool ProductInfo::HasScene(std::string_view scene) const { return std::ranges::find(Scenes, scene) != Scenes.end(); }

std::optional<std::string> ProductInfo::GetCustomValue(std::string_view key) const {
  for (const auto& [name, value] : CustomValues) {
    // With duplicate keys the first pair wins.
    if (name == key) return value;
  }
  return std::nullopt;
}

// Null when the resource, the edition or the product is missing; contains is asked first because
// at would throw. The pointer leads into the loaded resource, so it is valid no longer than that
// is.
const ProductInfo* PlatformUtil::GetActiveProductInfoAndPlatform(std::string_view bundleId, Platform platform) {
  const auto* multiplexer = Resources::Load<PlatformSettingsMultiplexer>(PlatformSettingsMultiplexer::kResource);
  if (!multiplexer || !multiplexer->templates.contains(platform)) return nullptr;
  Log::Info("Getting components for platform {}", platform == ActivePlatform() ? "VIMO_STORE" : "VIMO_UNKNOWN");
  const std::vector<ProductInfo>& products = multiplexer->templates.at(platform);
  const auto found = std::ranges::find(products, bundleId, &ProductInfo::Identifier);
  return found == products.end() ? nullptr : &*found;
}

std::string MixpanelConstants::TokenDebug() {
  return Config::GetString("analytics_token_debug", "9e4f7a1d03b8e6c2f5a7d9b1e3c0f847");
}

std::string MixpanelConstants::TokenRelease() {
  return Config::GetString("analytics_token_release", "3a6d8f1c7e2b9045d1f8c3a7e6b2d904");
}

}  // namespace kelmo::VimoPlatform
