#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Which product is running, and how it is set up.
namespace kelmo::VimoPlatform {

// The edition. Only the store's is ever run.
enum class Platform { Unknown = 0, GooglePlay = 2 };
inline constexpr const char* kActivePlatformName = "GooglePlay";

enum class AnalyticsMode { Unknown, Debug, Release };
enum class PromoAPIMode { Unknown, Local, Debug, Release };
inline constexpr std::string_view kAnalyticsModeNames[] = {"Unknown", "Debug", "Release"};
inline constexpr std::string_view kPromoAPIModeNames[] = {"Unknown", "Local", "Debug", "Release"};

namespace AndroidBuildProperties {
inline constexpr int TARGET_SDK_VERSION = 29;
}

// What only the handheld editions have.
struct AndroidProductInfo {
  enum class VimoSettingType { Toggle, String, ToggleAlert, Unknown };

  struct VimoSetting {
    std::string Key;
    VimoSettingType Type = VimoSettingType::Toggle;
    std::string DefaultValue;
  };

  int VersionCode = -1;
  int MinSdkVersion = 0;
  bool SettingsEnabled = false;
  std::vector<VimoSetting> Settings;
};

// A free pair of the product's own.
struct VimoKVP {
  std::string Key;
  std::string Value;
};

struct ProductInfo {
  enum class VimoConfigType { String, Boolean, Number };

  // A value that the device may fetch for the product, and what it is until then.
  struct VimoRemoteConfig {
    std::string Key;
    VimoConfigType Type = VimoConfigType::String;
    std::string DefaultValue;
  };

  // Whether a text begins with two or more numbers, joined by dots and without leading zeros.
  static bool CheckVersion(const std::string& input);

  bool RemoteConfigEnabled() const { return !RemoteConfig.empty(); }
  bool HasScene(std::string_view scene) const;
  std::optional<std::string> GetCustomValue(std::string_view key) const;

  std::string DisplayName;
  std::string AnalyticsName;
  std::string Identifier;
  std::string Version;
  std::vector<std::string> Scenes;
  AnalyticsMode MixpanelMode = AnalyticsMode::Unknown;
  bool ParentsEnabled = true;
  std::string ParentsUrl;
  bool PromoEnabled = true;
  PromoAPIMode CrossPromoAPI = PromoAPIMode::Unknown;
  std::vector<VimoKVP> CustomValues;
  std::vector<VimoRemoteConfig> RemoteConfig;
  std::optional<AndroidProductInfo> Android;
};

// The products of every edition; a resource of this name.
struct PlatformSettingsMultiplexer {
  static constexpr const char* kResource = "PlatformSettingsMultiplexer";

  std::map<Platform, std::vector<ProductInfo>> templates;
};

namespace PlatformUtil {

constexpr Platform ActivePlatform() { return Platform::GooglePlay; }

// The first product of the edition with exactly that identifier, if there is one.
const ProductInfo* GetActiveProductInfoAndPlatform(std::string_view bundleId, Platform platform = ActivePlatform());

}  // namespace PlatformUtil

namespace MixpanelConstants {

// Settings of the installation. They are never logged.
std::string TokenDebug();
std::string TokenRelease();

inline constexpr const char* EventAppStarted = "App Started";
inline constexpr const char* EventAppClosed = "App Closed";
inline constexpr const char* EventForParentsClicksHomeScreenIcon = "For Parents - Clicks Home Screen Icon";
inline constexpr const char* EventSettingsClicksHomeScreenIcon = "Settings - Clicks Home Screen Icon";
inline constexpr const char* EventXPromoClicksHomeScreenIcon = "X-Promo - Clicks Home Screen Icon";
inline constexpr const char* EventXPromoImpressionIconOnHomeScreen = "X-Promo - Impression Icon on Home Screen";

}  // namespace MixpanelConstants
}  // namespace kelmo::VimoPlatform
