/*
 * Passes the game's calls on to the controller or straight to Native, after asking Tools() whether
 * the program is still running. That question also builds the tools when they do not exist yet.
 * Most calls that have a result fall back to false, null or something empty, and those that return
 * a reference fall back to a static object.
 */
#include "growth/tools/facade.h"

#include <nlohmann/json.hpp>

#include "growth/parental_gate/parental_lock.h"
#include "growth/tools/analytics.h"
#include "growth/tools/controller.h"
#include "growth/tools/native.h"
#include "growth/tools/tiles.h"

namespace kelmo::VimoGrowTool::Facade {
namespace {

// Null while the program is quitting, so each use needs its own check.
Controller* Tools() { return Controller::Instance(); }

}  // namespace

void OnApplicationStart() {
  if (Tools()) Tools()->OnApplicationStart();
}

void ShowGUI(bool /*animated*/, bool hidePromo) {
  if (Tools()) Tools()->ShowGUI(hidePromo);
}

void HideGUI(bool /*animated*/) {
  if (Tools()) Tools()->HideGUI();
}

// Asks Promo's switch alone; whether the product has promotions is not considered.
bool IsCrossPromoEnabled() { return Tools() && Promo::IsEnabled(); }

const VimoPlatform::ProductInfo* ProductInfo() { return Tools() ? Tools()->ProductInfo() : nullptr; }

VimoPlatform::Platform GetActivePlatform() { return VimoPlatform::PlatformUtil::ActivePlatform(); }

void ShowSettings() {
  // The list is filled by OnApplicationStart and is empty before it.
  if (Tools()) Native::ShowSettings(Tools()->RegisteredSettings().GetSettingsString());
}

void OpenWebView(const std::string& url) {
  // Uses the promotion's style, so the promotion handlers and events answer for this page too.
  if (Tools()) Native::OpenWebView(url);
}

void OpenNativeWebView(const std::string& url) {
  if (Tools()) Native::OpenNativeWebView(url);
}

void OpenParentalLockedWebView(const std::string& url) {
  if (Tools()) Native::OpenParentsWebView(url);
}

void CloseWebView() {
  if (Tools()) Native::CloseWebView();
}

// Counts pages of the parents style only; a promotion or a plain web view leaves this false.
bool IsModalOpen() { return Tools() && Tools()->Native().isParentsWebViewVisible; }

// Does not go through Tools(), so asking builds nothing.
bool IsParentalLockVisible() { return ParentalLock::visible(); }

void PlayIntroMovie(const std::string& filename) {
  if (Tools()) Native::PlayIntroMovie(filename);
}

void PlayMovie(const std::string& path, const Color& backgroundColor, float startTime,
               NativeBridge::VideoAspectMode aspectFit, bool isStreamingAsset) {
  PlayMovieWithProperties({.path = path,
                           .backgroundColor = backgroundColor,
                           .startTime = startTime,
                           .aspect = aspectFit,
                           .isStreamingAsset = isStreamingAsset});
}

void PlayMovieWithProperties(const NativeBridge::Movie& movie) {
  if (Tools()) Native::PlayMovie(movie);
}

void SetUseAnimatedAutorotation(bool animated) {
  if (Tools()) Native::SetUseAnimatedAutorotation(animated);
}

bool isVideoVisible() { return Tools() && Tools()->IsVideoPlaying(); }

void TrackEvent(const std::string& eventName, bool addInAppPrefix) { TrackEvent(eventName, {}, addInAppPrefix); }

void TrackEvent(const std::string& eventName, const Dictionary& eventInfo, bool addInAppPrefix) {
  // With the prefix, "Level" is tracked as "[In App]-Level".
  if (Tools()) Tools()->Analytics().TrackEvent(addInAppPrefix ? InAppPrefix + eventName : eventName, eventInfo);
}

void TrackAdjustEvent(const std::string& token) {
  if (Tools()) Native::AdjustEvent(token);
}

void TrackAdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency) {
  if (Tools()) Native::AdjustPurchaseEvent(token, revenue, currency);
}

bool IsAppInstalled(const std::string& bundleId) { return Tools() && Tools()->Analytics().IsAppInstalled(bundleId); }

// Without building the tools: an error can be logged in the middle of anything, a walk of the scene included.
void SendDetailsToCrashLytics(const std::string& text) { Native::SendDetailsToCrashLytics(text); }

Dictionary GetRemoteConfigs() {
  // Asks Native and not the controller, whose ProductInfo() hides a product without an Android
  // part.
  const VimoPlatform::ProductInfo* product = Tools() ? Native::LookUpProduct() : nullptr;
  return product && product->RemoteConfigEnabled() ? Native::GetRemoteConfigs() : Dictionary::object();
}

std::string GetFirebaseInstanceIdToken() { return Tools() ? Native::GetFirebaseInstanceIdToken() : ""; }

const Dictionary& DeviceInfo() {
  // Static because the caller gets a reference, which must stay valid after the return.
  static const Dictionary kNothing = Dictionary::object();
  return Tools() ? Tools()->DeviceInfo() : kNothing;
}

// A missing key gives an empty text, but the key of a value that is not text, such as
// "ScreenWidth", makes the JSON library throw.
std::string DeviceText(const char* key) { return DeviceInfo().value(key, ""); }

ControllerEvents& Events() {
  // Lets late callers subscribe without a check for null; no event is raised on this object.
  static ControllerEvents neverRaised;
  return Tools() ? Tools()->events : neverRaised;
}

}  // namespace kelmo::VimoGrowTool::Facade
