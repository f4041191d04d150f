#pragma once

#include <optional>
#include <string>
#include <vector>

#include "growth/tools/dictionary.h"

// What the promotion service talks about, and its form on the wire.
namespace kelmo::VimoGrowTool {

struct App {
  std::optional<std::string> BundleId;
  std::optional<std::string> Name;
  bool Installed = false;
  std::optional<std::string> UrlScheme;
  std::optional<std::string> CompanyName;
};

struct ServiceConfigData {
  std::vector<App> Apps;
};

struct ServicePromoData {
  std::string ImageUrl;  // Each is empty, a web address, or a path among the assets.
  std::string PageUrl;
  std::optional<std::string> CampaignId;
  std::optional<std::string> CampaignName;
  std::optional<std::string> PromoId;
};

std::string WriteApps(const std::vector<App>& apps);
Dictionary ToDictionary(const ServicePromoData& promo);

// Both throw if the text is not what it should be.
std::vector<App> ReadApps(std::string_view json);
ServicePromoData ReadPromoData(std::string_view json);

}  // namespace kelmo::VimoGrowTool
