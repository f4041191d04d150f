/*
 * Loads one promotion in two posts: the first gets the list of apps, the second sends that list,
 * with the device's word on which are installed, along with a description of the device. LoadAsync
 * awaits the two steps in turn, and they hand data on through configData_ and promoData_. A step
 * reports trouble through Fail, which sets state_ to Error; LoadAsync looks at state_ before each
 * step and ends by firing either OnComplete or OnError. The result then stays as it is until
 * Clear.
 */
#include "growth/tools/service.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/io/config.h"
#include "engine/io/preferences.h"
#include "engine/scene/time.h"
#include "growth/tools/native.h"

namespace kelmo::VimoGrowTool {
namespace {

using VimoPlatform::PromoAPIMode;

constexpr const char* kBaseUrlPreference = "VimoGrowToolBaseUrl";

// Of the device's description, in the order that the service is used to. It adds "apps" and "CompanyName".
constexpr std::array kTitleTileKeys{"TotalMemory",
                                    "BundleId",
                                    "BundleVersion",
                                    "BundleVersionCode",
                                    "apps",
                                    "InternetConnectionType",
                                    "Language",
                                    "Locale",
                                    "OperatingSystem",
                                    "OperatingSystemVersion",
                                    "Platform",
                                    "PlatformFeatures",
                                    "Region",
                                    "ScreenDensity",
                                    "ScreenOrientation",
                                    "ScreenHeight",
                                    "ScreenWidth",
                                    "ScreenAdjustedHeight",
                                    "ScreenAdjustedWidth",
                                    "TimeZone",
                                    "UrlScheme",
                                    "VendorId",
                                    "CompanyName",
                                    "VimogrowtoolSdkVersion",
                                    "AndroidDeviceArchitecture"};

// Gives an empty string when there is no product or its mode is Unknown, which LoadAsync turns
// into an error. It is worked out anew for each load, so a host set through ServiceDebug counts
// from the next load on.
std::string BaseUrl() {
  const VimoPlatform::ProductInfo* product = Native::LookUpProduct();
  switch (product ? product->CrossPromoAPI : PromoAPIMode::Unknown) {
    case PromoAPIMode::Local:
      return ServiceDebug::BaseUrl();
    case PromoAPIMode::Debug:
      return Config::GetString("promo_staging_host");
    case PromoAPIMode::Release:
      return Config::GetString("promo_production_host");
    case PromoAPIMode::Unknown:
      break;
  }
  return {};
}

// Every key of kTitleTileKeys has to be in known before the loop, because at() throws for one that
// is missing. A new key must therefore come from Native::Describe or be set here. The apps go in
// as the text that WriteApps returns, so the body carries them as a string of JSON and not as a
// nested list.
std::string TitleTileBody(const std::vector<App>& apps) {
  Dictionary known = Native::Describe();
  known["apps"] = WriteApps(apps);
  known["CompanyName"] = Service::CompanyNameVadeZazu;
  Dictionary body;
  for (const char* key : kTitleTileKeys) body[key] = known.at(key);
  return ToJson(ServiceUtils::WithUnderscoreKeys(body));
}

// Used for error texts alone. A header Age of 5 becomes a tabbed line "Age = 5" between the
// braces.
std::string HeaderDump(const HttpRequest::Response& response) {
  std::string lines;
  for (const auto& [name, value] : response.headers) lines += fmt::format("\t{} = {}\n", name, value);
  return "{\n" + lines + "}\n";
}

}  // namespace

std::string ServiceDebug::BaseUrl() {
  return Preferences::GetString(kBaseUrlPreference, Config::GetString("promo_staging_host"));
}

void ServiceDebug::SetBaseUrl(std::string_view url) { Preferences::SetString(kBaseUrlPreference, url); }

// A load that ended in Error counts as done too: it is tried again only after Clear.
void Service::Load() {
  if (state_ == ServiceState::Unknown) StartRoutine(LoadAsync());
}

// The routines stop first, so that a load under way cannot write its result over the fresh state.
// Neither event fires for a load cut short like this.
void Service::Clear() {
  StopAllRoutines();
  state_ = ServiceState::Unknown;
  error_.clear();
  timestamp_ = 0;
  configData_.reset();
  promoData_.reset();
}

// Only records the failure. The caller still has to return by itself, and OnError is left to
// LoadAsync, so that it fires once per load.
void Service::Fail(std::string error) {
  state_ = ServiceState::Error;
  error_ = std::move(error);
}

Routine Service::LoadAsync() {
  state_ = ServiceState::Loading;
  const std::string baseUrl = BaseUrl();
  // From here an error skips both requests and falls through to OnError.
  if (baseUrl.empty()) Fail("The promotion service has no address.");
  if (state_ != ServiceState::Error) co_await LoadConfigDataAsync(baseUrl + "/api/appList");
  // The check also guards the data: this step reads configData_, which is filled only if the step
  // before it succeeded.
  if (state_ != ServiceState::Error) co_await LoadPromoDataAsync(baseUrl + "/api/titleTile");
  if (state_ == ServiceState::Error) co_return OnError();
  // State and time are set before the event, so that a subscriber that asks for them already sees
  // the finished load.
  state_ = ServiceState::Complete;
  timestamp_ = Time::RealSinceStartup();
  OnComplete();
}

Routine Service::LoadConfigDataAsync(std::string url) {
  HttpRequest request = HttpRequest::PostJson(
      url, ToJson({{"platform", VimoPlatform::kActivePlatformName}, {"vimogrowtool_sdk_version", Version::Current}}));
  co_await request.Finish();
  const HttpRequest::Response& response = request.Result();
  if (!response.error.empty()) {
    co_return Fail(fmt::format("Could not download config data.\n-> Response Header: {}\n->Actual Error: {}",
                               HeaderDump(response), response.error));
  }
  try {
    // If ReadApps throws, nothing is assigned and configData_ stays empty. The catch turns the
    // exception into the Error state, so a bad reply ends in OnError just as a failed download
    // does.
    configData_ = {ReadApps(AsText(response.body))};
  } catch (const std::exception& error) {
    Fail(fmt::format("Could not parse config data: {}", error.what()));
  }
}

Routine Service::LoadPromoDataAsync(std::string url) {
  std::optional<std::vector<App>> checked = Native::CheckAppsAvailability(configData_->Apps);
  if (!checked) co_return Fail("The device could not tell which apps are installed.");
  // Replaces the server's list, so ConfigData() gives the device's answer from here on, even if
  // the request below fails.
  configData_->Apps = *std::move(checked);

  HttpRequest request = HttpRequest::PostJson(url, TitleTileBody(configData_->Apps));
  co_await request.Finish();
  const HttpRequest::Response& response = request.Result();
  if (!response.error.empty()) {
    co_return Fail(fmt::format("Could not download promo data.\n-> Response Header: {}\n-> Actual Error: {}",
                               HeaderDump(response), response.error));
  }
  try {
    promoData_ = ReadPromoData(AsText(response.body));
  } catch (const std::exception& error) {
    Fail(fmt::format("Could not parse promo data: {}", error.what()));
  }
}

}  // namespace kelmo::VimoGrowTool
