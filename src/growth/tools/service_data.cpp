/*
 * Translates the promotion service's records from and to JSON, and holds its replies to fixed
 * limits. Incoming text first goes through Parse, which bounds its depth and size, and then field
 * by field through TextAt or, for the two addresses, AddressAt. Whatever does not fit is thrown as
 * an exception, which the service's loading routines catch and report. On the way out, a text that
 * is absent is written as null.
 */
#include "growth/tools/service_data.h"

#include <nlohmann/json.hpp>

#include "engine/io/http.h"

namespace kelmo::VimoGrowTool {
namespace {

constexpr std::string_view kAssetsPlaceholder = "%streamingAssetsPath%";
constexpr size_t kLongestAddress = 8000;

Dictionary Parse(std::string_view json) {
  // Copying or comparing a value walks it recursively.
  constexpr int kDeepest = 16;
  // Reading a list or an object takes time by the square of its length.
  constexpr int kMostParts = 10'000;
  // The callback runs for each key, each plain value, and each start and end of a list or object,
  // so {"a":1} counts as 4 parts. Throwing from it stops the parse at once, before the rest of an
  // oversized reply is built.
  return Dictionary::parse(json, [parts = 0](int depth, auto /*event*/, const Dictionary& /*parsed*/) mutable {
    if (depth > kDeepest) throw std::runtime_error("it is nested too deeply");
    if (++parts > kMostParts) throw std::runtime_error("it is too long");
    return true;
  });
}

Dictionary OrNull(const std::optional<std::string>& text) { return text ? Dictionary(*text) : Dictionary(); }

// A number or a truth value passes as its text.
std::optional<std::string> TextAt(const Dictionary& record, const char* key) {
  // A missing key and an explicit null both come out as no text.
  const Dictionary value = record.value(key, Dictionary());
  if (value.is_null()) return std::nullopt;
  // 42 gives "42" and true gives "true". A string goes through get, since dump would put quotes
  // around it; a list or an object makes get throw.
  return value.is_number() || value.is_boolean() ? value.dump() : value.get<std::string>();
}

// The server says what the tile shows and opens, so it is held to the web and to the game's own assets.
std::string AddressAt(const Dictionary& record, const char* key) {
  // at() throws if the key is missing, so both addresses must be present, though they may be
  // empty.
  auto address = record.at(key).get<std::string>();
  // Measures the address as sent, before the assets path is filled in.
  if (address.size() > kLongestAddress) throw std::runtime_error(std::string(key) + " is too long");
  const std::string& assets = Assets::Root().native();
  // The search resumes behind the inserted path, so the path itself is never searched and the loop
  // must end. With assets at "/x", "%streamingAssetsPath%/a.png" becomes "/x/a.png" and the search
  // goes on from 2.
  for (size_t at = 0; (at = address.find(kAssetsPlaceholder, at)) != std::string::npos; at += assets.size()) {
    address.replace(at, kAssetsPlaceholder.size(), assets);
  }
  if (address.empty() || IsWebAddress(address) || Assets::Resolve(address)) return address;
  throw std::runtime_error(std::string(key) + " is neither a web address nor one of the game's files");
}

}  // namespace

std::string WriteApps(const std::vector<App>& apps) {
  // Made an array from the start, since a default value is null and no apps should still be
  // written as a list.
  Dictionary list = Dictionary::array();
  for (const App& app : apps) {
    list.push_back({{"bundle_id", OrNull(app.BundleId)},
                    {"name", OrNull(app.Name)},
                    {"installed", app.Installed},
                    {"url_scheme", OrNull(app.UrlScheme)},
                    {"company_name", OrNull(app.CompanyName)}});
  }
  return ToJson(list);
}

Dictionary ToDictionary(const ServicePromoData& promo) {
  return {{"image_url", promo.ImageUrl},
          {"page_url", promo.PageUrl},
          {"campaign_id", OrNull(promo.CampaignId)},
          {"campaign_name", OrNull(promo.CampaignName)},
          {"promo_id", OrNull(promo.PromoId)}};
}

std::vector<App> ReadApps(std::string_view json) {
  const Dictionary list = Parse(json);
  // Looping over an object would visit its values as if they were apps, so it is refused here.
  if (!list.is_array()) throw std::runtime_error("it is not a list of apps");
  std::vector<App> apps;
  for (const Dictionary& app : list) {
    // An app without "installed" counts as not installed.
    apps.push_back({TextAt(app, "bundle_id"), TextAt(app, "name"), app.value("installed", false),
                    TextAt(app, "url_scheme"), TextAt(app, "company_name")});
  }
  return apps;
}

ServicePromoData ReadPromoData(std::string_view json) {
  const Dictionary promo = Parse(json);
  return {AddressAt(promo, "image_url"), AddressAt(promo, "page_url"), TextAt(promo, "campaign_id"),
          TextAt(promo, "campaign_name"), TextAt(promo, "promo_id")};
}

}  // namespace kelmo::VimoGrowTool
