/*
 * Carries requests to the device's services and gathers what the device reports about itself.
 * Nearly all of it goes through Call, which turns a missing service or an ordinary exception into
 * a default value, so callers get an empty text, false or blank facts instead of an error. Facts
 * feeds the product lookup and Describe. The web view styles name the messages that later come
 * back to Controller::OnMessage.
 */
#include "growth/tools/native.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/graphics/screen.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/network.h"
#include "platform/analytics_manager.h"

namespace kelmo::VimoGrowTool {
namespace {

using namespace VimoPlatform;

// The two names in each style are the messages sent back when the page opens and closes, and must
// be keys in Controller::OnMessage. A name that is not there would leave the page's visible flag
// and the sound unchanged.
constexpr NativeBridge::WebViewStyle kPromoStyle{"InvokeOnPromoWebViewWillAppear", "InvokeOnPromoWebViewDidDisappear",
                                                 true, false, true};
constexpr NativeBridge::WebViewStyle kParentsStyle{"InvokeOnParentsWebViewWillAppear",
                                                   "InvokeOnParentsWebViewDidDisappear", true, true, true};
constexpr NativeBridge::WebViewStyle kGenericStyle{"InvokeOnWebViewWillAppear", "InvokeOnWebViewDidDisappear", false,
                                                   true, true};

// A failure is no more than a warning: an error would be handed to the device as a crash detail, and fail again.
template <class Service, class Method, class... Args>
auto Call(Method Service::*method, const Args&... args) {
  using Result = decltype((Service::Get()->*method)(args...));
  try {
    if (Service* service = Service::Get()) return (service->*method)(args...);
  } catch (const AssetError&) {
    // Stands ahead of the general handler so that this one kind of failure reaches the caller.
    throw;
  } catch (const std::exception& error) {
    Log::Warning("A call to the device failed: {}", error.what());
  }
  // Reached when there is no service or the call failed. For a method that returns nothing, this
  // is simply an empty return.
  return Result();
}

// What a tester needs to see at the foot of the settings screen; a release says nothing.
template <class Mode>
std::string UnlessRelease(Mode mode, std::span<const std::string_view> names) {
  // The mode's numeric value is the index, so the names must stand in the order of the enum.
  return std::string(mode == Mode::Release ? "" : names[static_cast<size_t>(mode)]);
}

// Gives what follows the first "for-parents/": for "site/for-parents/about.html" the folder is
// found at 5, and the text from 5 + 12 on is "about.html". The result is empty if the folder is
// missing or the address begins with it.
std::string ParentsPage(const std::string& url) {
  constexpr std::string_view kFolder = "for-parents/";
  const size_t at = url.find(kFolder);
  return at == std::string::npos || at == 0 ? "" : url.substr(at + kFolder.size());
}

}  // namespace

// The JSON library calls this when Describe puts the insets into its dictionary.
void to_json(Dictionary& value, const EdgeInsets& insets) {
  value = {{"top", insets.top}, {"left", insets.left}, {"bottom", insets.bottom}, {"right", insets.right}};
}

// Asks the device at each call, so methods that need several facts keep one copy. After a failure
// the facts are blank, and LookUpProduct then searches with a blank bundle id.
DeviceFacts Native::Facts() { return Call(&DeviceInfo::Facts); }

const ProductInfo* Native::LookUpProduct() { return PlatformUtil::GetActiveProductInfoAndPlatform(Facts().bundleId); }

std::string Native::AnalyticsName() {
  const ProductInfo* product = LookUpProduct();
  // A name made up only of spaces, tabs or line breaks counts as none, and the app's display name
  // is used.
  const bool isNamed = product && product->AnalyticsName.find_first_not_of(" \t\r\n") != std::string::npos;
  return isNamed ? product->AnalyticsName : Facts().displayName;
}

std::string Native::AppStoreName() {
  const std::string store = Facts().storeName;
  // Two installers get a readable name; the package name of any other passes through unchanged.
  if (store == "com.amazon.venezia") return "Amazon";
  return store == "com.android.vending" ? kActivePlatformName : store;
}

float Native::EngineVersion() {
  // Three characters hold the major and minor number: "1.4.2" is read as 1.4. from_chars ignores
  // the locale, so the point is understood even where decimals are written with a comma, and it
  // leaves the -1 in place if there is no number.
  const std::string_view digits = std::string_view(KELMO_VERSION).substr(0, 3);
  float version = -1;
  std::from_chars(digits.begin(), digits.end(), version);
  return version;
}

std::string Native::Locale() {
  const DeviceFacts facts = Facts();
  // "en" and "US" give "en-US".
  return facts.language + "-" + facts.country;
}

const char* Native::InternetConnectionType() {
  constexpr std::array kNames{"NONE", "DATA", "WIFI"};
  // The enum value is the index, so these names must keep the order of the reachability values and
  // cover them all.
  return kNames[static_cast<size_t>(Network::CurrentReachability())];
}

// A square screen counts as landscape.
const char* Native::ScreenOrientation() { return Screen::Aspect() < 1 ? "Portrait" : "LandscapeLeft"; }

DeviceAspectRatioType Native::AspectRatioType() {
  // Both limits belong to Normal. A screen of 1080 by 2400 has 0.45 and is ExtraTall, turned on
  // its side it has 2.22 and is ExtraWide, and 1920 by 1080 has 1.78 and is Normal.
  if (Screen::Aspect() < 0.5f) return DeviceAspectRatioType::ExtraTall;
  return Screen::Aspect() > 2 ? DeviceAspectRatioType::ExtraWide : DeviceAspectRatioType::Normal;
}

Dictionary Native::PlatformFeatures() {
  const DeviceFacts facts = Facts();
  // The features are sent as the words "true" and "false", not as JSON booleans.
  const auto text = [](bool value) { return value ? "true" : "false"; };
  return {{"Accelerometer", text(facts.hasAccelerometer)},
          {"Gyroscope", text(facts.hasGyroscope)},
          {"Location Service", text(facts.hasLocationService)},
          {"Vibration", text(facts.hasVibration)},
          {"Has Camera", text(facts.hasCamera)}};
}

Dictionary Native::Describe() {
  const DeviceFacts facts = Facts();
  // Facade::DeviceText looks values up by these keys, so renaming one quietly turns its answer
  // into an empty text. Numbers such as the screen's size stay numbers, while the version codes
  // are made into text. The language list is an explicit array so that a single entry still goes
  // out as a list. The safe area is given as the whole screen, with no insets.
  return {{"TotalMemory", facts.totalMemory},
          {"BundleId", facts.bundleId},
          {"BundleVersion", facts.versionName},
          {"BundleVersionCode", std::to_string(facts.versionCode)},
          {"InternetConnectionType", InternetConnectionType()},
          {"Language", facts.language},
          {"Locale", Locale()},
          {"PreferredLanguages", Dictionary::array({Locale()})},
          {"OperatingSystem", "Android"},
          {"OperatingSystemVersion", std::to_string(facts.osVersion)},
          {"Platform", kActivePlatformName},
          {"PlatformFeatures", PlatformFeatures()},
          {"Region", facts.country},
          {"ScreenDensity", Screen::Dpi()},
          {"ScreenOrientation", ScreenOrientation()},
          {"ScreenHeight", Screen::Height()},
          {"ScreenWidth", Screen::Width()},
          {"ScreenAdjustedHeight", Screen::Height()},
          {"ScreenAdjustedWidth", Screen::Width()},
          {"TimeZone", facts.timeZone},
          {"UrlScheme", facts.bundleId},
          {"VendorId", facts.vendorId},
          {"VimogrowtoolSdkVersion", Version::Current},
          {"SafeAreaInsets", EdgeInsets(0, 0, 0, 0)},
          {"SafeAreaRect", {{"x", 0.f}, {"y", 0.f}, {"width", Screen::Size().x}, {"height", Screen::Size().y}}},
          {"AspectRatioType", AspectRatioType()},
          {"AndroidDeviceArchitecture", facts.architecture},
          {"AndroidBoard", facts.board}};
}

std::optional<std::vector<App>> Native::CheckAppsAvailability(const std::vector<App>& apps) {
  try {
    return ReadApps(Call(&DeviceInfo::GetInstalledAppsWithPackageNames, WriteApps(apps)));
  } catch (const std::exception&) {
    // Lets the caller tell a check that failed from one that found no apps, which gives an empty
    // list.
    return std::nullopt;
  }
}

// These three differ only in style, and so in which handlers of the controller run when the page
// opens and closes.
void Native::OpenWebView(const std::string& url) { Call(&NativeBridge::OpenWebView, url, kPromoStyle); }
void Native::OpenParentsWebView(const std::string& url) { Call(&NativeBridge::OpenWebView, url, kParentsStyle); }
void Native::OpenNativeWebView(const std::string& url) { Call(&NativeBridge::OpenWebView, url, kGenericStyle); }

void Native::ShowSettings(const std::string& settingsString) {
  const ProductInfo* product = LookUpProduct();
  // The screen needs the product's Android part for its lowest SDK version, so without it nothing
  // opens.
  if (!product || !product->Android) return;
  // The sdk text joins the lowest and the target version: 24 and 34 give "24/34". Both mode texts
  // are empty in Release mode.
  Call(&NativeBridge::ShowSettings,
       NativeBridge::SettingsScreen{
           .settingsJson = settingsString,
           .version = Version::Current,
           .promoMode = UnlessRelease(product->CrossPromoAPI, kPromoAPIModeNames),
           .analyticsMode = UnlessRelease(product->MixpanelMode, kAnalyticsModeNames),
           .sdk = fmt::format("{}/{}", product->Android->MinSdkVersion, AndroidBuildProperties::TARGET_SDK_VERSION),
           .parentsPage = ParentsPage(product->ParentsUrl)});
}

void Native::PlayIntroMovie(const std::string& filename) { Call(&NativeBridge::PlayIntroMovie, filename); }
void Native::PlayMovie(const NativeBridge::Movie& movie) { Call(&NativeBridge::PlayMovieAsView, movie); }

void Native::SetGuiEnabled(bool enabled) { Call(&NativeBridge::ToggleGuiEnabled, enabled); }
void Native::SetSettingsTileVisible(bool visible) { Call(&NativeBridge::ToggleSettings, visible); }
void Native::SetParentsTileVisible(bool visible) { Call(&NativeBridge::ToggleGrownups, visible); }
void Native::ShowPromoTile(const std::string& imageUrl) { Call(&NativeBridge::TogglePromo, true, imageUrl); }
// Hiding uses the same device call as showing, which takes an address either way, so an empty one
// is passed.
void Native::HidePromoTile() { Call(&NativeBridge::TogglePromo, false, std::string()); }

void Native::TrackEvent(const std::string& name, const Dictionary& properties) {
  // An event without properties has its own device call, so no empty JSON is sent.
  if (properties.empty()) return Call(&AnalyticsManager::TrackEvent, name);
  Call(&AnalyticsManager::TrackEventWithProperties, name, ToJson(properties));
}

std::string Native::MixpanelId() { return Call(&AnalyticsManager::GetDistinctId); }

void Native::SetMixpanelId(const std::string& id) { Call(&AnalyticsManager::SetDistinctId, id); }

void Native::SetMixpanelProperties(const Dictionary& properties) {
  // Mixpanel adds super properties to the events tracked after this, so they need not be repeated
  // in each one.
  Call(&AnalyticsManager::RegisterSuperProperties, ToJson(properties));
}

void Native::AdjustEvent(const std::string& token) { Call(&AnalyticsManager::TrackAdjustEvent, token); }

void Native::AdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency) {
  Call(&AnalyticsManager::TrackAdjustPurchaseEvent, token, revenue, currency);
}

void Native::SendDetailsToCrashLytics(const std::string& text) {
  // Should this fail, Call logs a warning and not an error, since an error would lead back here.
  Call(&AnalyticsManager::SendDetailsToCrashLytics, text);
}

Dictionary Native::GetRemoteConfigs() {
  // With exceptions turned off, text that is not JSON parses to a discarded value. That is no
  // object, and neither is a list or a number, so the caller gets an empty object in each of these
  // cases.
  const Dictionary configs = Dictionary::parse(Call(&AnalyticsManager::GetRemoteConfigs), nullptr, false);
  return configs.is_object() ? configs : Dictionary::object();
}

void Native::EnableDebugMode() { Call(&AnalyticsManager::SetDebugging, true); }
void Native::DisableDebugMode() { Call(&AnalyticsManager::SetDebugging, false); }
// False also when the device could not be asked.
bool Native::IsDebuggingEnabled() { return Call(&AnalyticsManager::IsDebuggingEnabled); }

}  // namespace kelmo::VimoGrowTool
