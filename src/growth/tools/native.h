#pragma once

#include "engine/scene/component.h"
#include "growth/platform/product_info.h"
#include "growth/tools/service_data.h"
#include "platform/device_info.h"
#include "platform/native_bridge.h"

namespace kelmo::VimoGrowTool {

enum class DeviceAspectRatioType { Normal, ExtraTall, ExtraWide };

// The margins of the screen that the device keeps for itself. Ours keeps none.
struct EdgeInsets {
  EdgeInsets(float top, float left, float bottom, float right) : top(top), left(left), bottom(bottom), right(right) {}

  float top;
  float left;
  float bottom;
  float right;
};

void to_json(Dictionary& value, const EdgeInsets& insets);

// The growth tools' only door to the device. A call that the device lacks or fails gives the empty value.
class Native final : public Component {
 public:
  // Each of these is read afresh.
  static DeviceFacts Facts();
  static const VimoPlatform::ProductInfo* LookUpProduct();
  static std::string AnalyticsName();
  static std::string AppStoreName();
  static float EngineVersion();  // Such as 1.2; -1 if the version does not begin so.
  static std::string Locale();
  static const char* InternetConnectionType();
  static const char* ScreenOrientation();
  static DeviceAspectRatioType AspectRatioType();
  static Dictionary PlatformFeatures();

  // All of the above and more, by the names that the rest of the game asks for.
  static Dictionary Describe();

  // Nothing if the device cannot tell.
  static std::optional<std::vector<App>> CheckAppsAvailability(const std::vector<App>& apps);

  static void OpenWebView(const std::string& url);  // As a promotion.
  static void OpenParentsWebView(const std::string& url);
  static void OpenNativeWebView(const std::string& url);
  static void ShowSettings(const std::string& settingsString);
  static void PlayIntroMovie(const std::string& filename);
  static void PlayMovie(const NativeBridge::Movie& movie);

  // These three never reach the device.
  static void CloseWebView() {}
  static void SetUseAnimatedAutorotation(bool /*animated*/) {}
  static std::string GetFirebaseInstanceIdToken() { return ""; }

  static void SetGuiEnabled(bool enabled);
  static void SetSettingsTileVisible(bool visible);
  static void SetParentsTileVisible(bool visible);
  static void ShowPromoTile(const std::string& imageUrl);
  static void HidePromoTile();

  static void TrackEvent(const std::string& name, const Dictionary& properties);
  static std::string MixpanelId();
  static void SetMixpanelId(const std::string& id);
  static void SetMixpanelProperties(const Dictionary& properties);
  static void AdjustEvent(const std::string& token);
  static void AdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency);
  static void SendDetailsToCrashLytics(const std::string& text);
  static Dictionary GetRemoteConfigs();

  static void EnableDebugMode();
  static void DisableDebugMode();
  static bool IsDebuggingEnabled();

  bool isPromoWebViewVisible = false;
  bool isParentsWebViewVisible = false;
};

}  // namespace kelmo::VimoGrowTool
