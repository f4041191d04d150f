#include "content/growth/growth_content.h"

#include "content/menus/menu_scenes.h"
#include "engine/io/text_table.h"
#include "engine/scene/template.h"
#include "growth/online/webviewer.h"
#include "growth/parental_gate/parental_lock.h"
#include "growth/platform/product_info.h"

namespace kelmo {
namespace {

using namespace VimoPlatform;

constexpr std::string_view kSettingTypes[] = {"Toggle", "String", "ToggleAlert", "Unknown"};
constexpr std::string_view kConfigTypes[] = {"String", "Boolean", "Number"};

// The words from `first` on, as one text.
std::string WordsFrom(const TextTable::Field& field, size_t first) {
  std::string text;
  for (size_t i = first; i < field.Size(); ++i) text += (i == first ? "" : " ") + field.Text(i);
  return text;
}

ProductInfo ReadProduct(const TextTable::Entry& entry) {
  entry.AllowOnly({"name", "version-code", "min-sdk", "analytics", "promotions", "parents-page", "parents-area",
                   "cross-promotion", "settings-screen", "setting", "custom", "remote-config"});
  ProductInfo product{.DisplayName = entry["name"].Text(),
                      .AnalyticsName = entry["name"].Text(),
                      .Identifier = entry.Name(),
                      .Version = KELMO_VERSION,
                      .MixpanelMode = entry["analytics"].Choice<AnalyticsMode>(kAnalyticsModeNames),
                      .ParentsEnabled = entry.Bool("parents-area", true),
                      .ParentsUrl = entry.Text("parents-page"),
                      .PromoEnabled = entry.Bool("cross-promotion", true),
                      .CrossPromoAPI = entry["promotions"].Choice<PromoAPIMode>(kPromoAPIModeNames),
                      .Android = AndroidProductInfo{.VersionCode = entry["version-code"].Int(),
                                                    .MinSdkVersion = entry["min-sdk"].Int(),
                                                    .SettingsEnabled = entry.Bool("settings-screen")}};
  for (const TextTable::Field& field : entry.Fields()) {
    if (field.Key() == "setting") {
      product.Android->Settings.push_back(
          {field.Text(0), field.Choice<AndroidProductInfo::VimoSettingType>(kSettingTypes, 1), WordsFrom(field, 2)});
    } else if (field.Key() == "custom") {
      product.CustomValues.push_back({field.Text(0), WordsFrom(field, 1)});
    } else if (field.Key() == "remote-config") {
      product.RemoteConfig.push_back(
          {field.Text(0), field.Choice<ProductInfo::VimoConfigType>(kConfigTypes, 1), WordsFrom(field, 2)});
    }
  }
  return product;
}

template <class T>
T& BuildBare(SceneObject& object) {
  return object.Add<T>();
}

}  // namespace

PlatformSettingsMultiplexer ReadProducts(const TextTable& table) {
  PlatformSettingsMultiplexer multiplexer;
  for (const auto& entry : table.Entries()) multiplexer.templates[Platform::GooglePlay].push_back(ReadProduct(entry));
  return multiplexer;
}

void BuildWebviewerScene() {
  auto& root = SceneObject::Create("Webviewer").Add<Webviewer>();
  root.loadingAnimation = &BuildLoadingBackdrop();
}

void AddGrowthResources() {
  Resources::Add(PlatformSettingsMultiplexer::kResource, ReadProducts(TextTable::Load("tables/products.txt")));

  Resources::AddTemplate<ParentalLock>("ParentalLock", BuildBare<ParentalLock>);
  Resources::AddTemplate<SwipeRecogniser>("TouchInput/SwipeRecogniserSetup", BuildBare<SwipeRecogniser>);
  for (const auto& [suffix, scale] : {std::pair{"", 1.f}, {"-hd", 2.f}, {"-hd2", 4.f}}) {
    Resources::Add(std::string("parental_lock") + suffix,
                   ParentalLock::Background{"device/parental_lock", Vector2(290, 140) * scale});
  }
}

}  // namespace kelmo
