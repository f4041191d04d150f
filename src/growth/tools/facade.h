#pragma once

#include <string>

#include "growth/tools/dictionary.h"
#include "platform/native_bridge.h"

namespace kelmo::VimoPlatform {
struct ProductInfo;
enum class Platform;
}  // namespace kelmo::VimoPlatform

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
VimoPlatform::Platform GetActivePlatform();  // Always the store's.

// None of these passes the parental gate.
void ShowSettings();
void OpenWebView(const std::string& url);
void OpenNativeWebView(const std::string& url);
void OpenParentalLockedWebView(const std::string& url);
void CloseWebView();  // A page is closed by its own button, so this does nothing.
bool IsModalOpen();
bool IsParentalLockVisible();

// A movie covers the game from the next frame on, and a scene that is asked for meanwhile waits for its end.
void PlayIntroMovie(const std::string& filename);
// What ends the movie is the device's choice here; PlayMovieWithProperties says it.
void PlayMovie(const std::string& path, const Color& backgroundColor, float startTime,
               NativeBridge::VideoAspectMode aspectFit, bool isStreamingAsset);
void PlayMovieWithProperties(const NativeBridge::Movie& movie);
bool isVideoVisible();

// The screen turns with the device as it will: the game is drawn in landscape either way.
void SetUseAnimatedAutorotation(bool animated);

void TrackEvent(const std::string& eventName, bool addInAppPrefix);
void TrackEvent(const std::string& eventName, const Dictionary& eventInfo, bool addInAppPrefix);
void TrackAdjustEvent(const std::string& token);
void TrackAdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency);
bool IsAppInstalled(const std::string& bundleId);
void SendDetailsToCrashLytics(const std::string& text);

Dictionary GetRemoteConfigs();
std::string GetFirebaseInstanceIdToken();  // Empty: the device has no such id to give.
const Dictionary& DeviceInfo();

// One of its texts, such as "Language" or "Region".
std::string DeviceText(const char* key);

ControllerEvents& Events();

}  // namespace Facade
}  // namespace kelmo::VimoGrowTool
