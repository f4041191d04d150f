/*
 * Sends events to the device through Native, along with lasting properties that describe the app
 * and the device. Each event passes EnsureConfigured, which drops it when the product has no
 * analytics and starts ConfigureMixpanelAsync while mixpanelProps_ is null. That routine registers
 * the properties, and does so again once the Service has loaded, if it had not by then.
 */
#include "growth/tools/analytics.h"

#include <nlohmann/json.hpp>

#include "growth/tools/native.h"
#include "growth/tools/service.h"

namespace kelmo::VimoGrowTool {
namespace {

using VimoPlatform::AnalyticsMode;

Dictionary SuperProperties() {
  const Dictionary device = Native::Describe();
  Dictionary properties{{"App Name", Native::AnalyticsName()}};
  const auto take = [&](const char* name, const char* from) { properties[name] = device.at(from); };
  take("App Id", "BundleId");
  take("Url Scheme", "UrlScheme");
  take("Internet Connection Type", "InternetConnectionType");
  take("Language Code", "Language");
  take("Locale", "Locale");
  take("Platform", "Platform");
  take("Device Country Code", "Region");
  // The features join the top level, one property for each key; a later take overwrites one of the
  // same name.
  properties.update(device.at("PlatformFeatures"));
  take("Screen Density", "ScreenDensity");
  take("Screen Orientation", "ScreenOrientation");
  take("Screen Height px", "ScreenHeight");
  take("Screen Width px", "ScreenWidth");
  take("Timezone", "TimeZone");
  take("Bundle Version", "BundleVersion");
  take("Bundle Version Code", "BundleVersionCode");
  take("X-Promo SDK Version", "VimogrowtoolSdkVersion");
  return properties;
}

std::vector<App> InstalledAmong(const std::vector<App>& apps) {
  // No answer from the device counts as no app installed.
  std::vector<App> checked = Native::CheckAppsAvailability(apps).value_or(std::vector<App>());
  std::erase_if(checked, [](const App& app) { return !app.Installed; });
  return checked;
}

}  // namespace

Analytics::Analytics(const Service& service) : service_(service) {}

Analytics::~Analytics() = default;

AnalyticsMode Analytics::Options() {
  const VimoPlatform::ProductInfo* product = Native::LookUpProduct();
  // Unknown switches analytics off, here also for a product without Android settings.
  return product && product->Android ? product->MixpanelMode : AnalyticsMode::Unknown;
}

std::optional<std::string> Analytics::MixpanelToken() {
  using namespace VimoPlatform::MixpanelConstants;
  if (Options() == AnalyticsMode::Unknown) return std::nullopt;
  return Options() == AnalyticsMode::Release ? TokenRelease() : TokenDebug();
}

void Analytics::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}); }

void Analytics::TrackEvent(const std::string& eventName, const Dictionary& eventInfo) {
  if (EnsureConfigured()) Native::TrackEvent(eventName, eventInfo);
}

void Analytics::TimeEvent(const std::string& /*eventName*/) { EnsureConfigured(); }

bool Analytics::EnsureConfigured() {
  if (Options() == AnalyticsMode::Unknown) return false;
  if (!mixpanelProps_) StartRoutine(ConfigureMixpanelAsync());
  return true;
}

Routine Analytics::ConfigureMixpanelAsync() {
  // Set before anything waits, since this pointer is what tells EnsureConfigured that the routine
  // has been started.
  mixpanelProps_ = std::make_unique<Dictionary>(SuperProperties());
  Native::SetMixpanelId(Native::Facts().vendorId);
  RegisterMixpanelProperties();
  // With the service already loaded, the call above has included the list if there was one.
  if (service_.IsLoaded()) co_return;
  // Once more when the list of apps has come.
  while (!service_.IsLoaded()) co_await NextFrame();
  RegisterMixpanelProperties();
}

void Analytics::RegisterMixpanelProperties() {
  if (service_.State() == ServiceState::Complete) {
    // Assigning a new array keeps the second registration from listing the apps twice.
    Dictionary& names = (*mixpanelProps_)["Installed Apps"] = Dictionary::array();
    for (const App& app : InstalledAmong(service_.ConfigData()->Apps)) names.push_back(app.Name.value_or(""));
  }
  Native::SetMixpanelProperties(*mixpanelProps_);
}

// Once the service is complete, an app outside its list counts as not installed; before that, the
// device is asked about this one bundle alone.
bool Analytics::IsAppInstalled(const std::string& bundleId) const {
  const bool hasList = service_.State() == ServiceState::Complete;
  const std::vector<App> installed =
      InstalledAmong(hasList ? service_.ConfigData()->Apps : std::vector<App>{{bundleId, "", false, bundleId, ""}});
  return std::ranges::any_of(installed, [&](const App& app) { return app.BundleId == bundleId; });
}

}  // namespace kelmo::VimoGrowTool
