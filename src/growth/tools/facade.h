#pragma once

#include <string>

#include "growth/tools/dictionary.h"
#include "platform/native_bridge.h"

namespace kelmo::VimoPlatform {
struct ProductInfo;
}

namespace kelmo::VimoGrowTool {

struct ControllerEvents;

// The game's only door to the growth tools. The first call builds them; while the program is ending, every call
// does nothing and gives the empty value. Main thread only.
namespace Facade {

inline constexpr const char* InAppPrefix = "[In App]-";

void OnApplicationStart();

// The device's tiles come and go without animation, whatever is asked.
void ShowGUI(bool animated, bool hidePromo);
void HideGUI(bool animated);

bool IsCrossPromoEnabled();
const VimoPlatform::ProductInfo* ProductInfo();

// None of these passes the parental gate.
void ShowSettings();
void OpenWebView(const std::string& url);
void OpenNativeWebView(const std::string& url);
void OpenParentalLockedWebView(const std::string& url);
bool IsModalOpen();
bool IsParentalLockVisible();

// A movie covers the game from the next frame on, and a scene that is asked for meanwhile waits for its end.
void PlayIntroMovie(const std::string& filename);
void PlayMovie(const NativeBridge::Movie& movie);
bool isVideoVisible();

void TrackEvent(const std::string& eventName, bool addInAppPrefix);
void TrackEvent(const std::string& eventName, const Dictionary& eventInfo, bool addInAppPrefix);
void TrackAdjustEvent(const std::string& token);
void TrackAdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency);
bool IsAppInstalled(const std::string& bundleId);
void SendDetailsToCrashLytics(const std::string& text);

Dictionary GetRemoteConfigs();
const Dictionary& DeviceInfo();

// One of its texts, such as "Language" or "Region".
std::string DeviceText(const char* key);

ControllerEvents& Events();

}  // namespace Facade
}  // namespace kelmo::VimoGrowTool
