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

constexpr std::string_view kSettingTypes[] = {"Toggle", "String", "ToggleAlert"};

ProductInfo ReadProduct(const TextTable::Entry& entry) {
  entry.AllowOnly({"name", "version-code", "min-sdk", "analytics", "promotions", "parents-page", "setting"});
  AndroidProductInfo handheld{.VersionCode = entry["version-code"].Int(), .MinSdkVersion = entry["min-sdk"].Int()};
  for (const TextTable::Field& field : entry.Fields()) {
    if (field.Key() != "setting") continue;
    handheld.SettingsEnabled = true;
    handheld.Settings.push_back(
        {field.Text(0), field.Choice<AndroidProductInfo::VimoSettingType>(kSettingTypes, 1), field.Text(2)});
  }
  return {.DisplayName = entry["name"].Text(),
          .AnalyticsName = entry["name"].Text(),
          .Identifier = entry.Name(),
          .Version = KELMO_VERSION,
          .MixpanelMode = entry["analytics"].Choice<AnalyticsMode>(kAnalyticsModeNames),
          .ParentsUrl = entry.Text("parents-page"),
          .CrossPromoAPI = entry["promotions"].Choice<PromoAPIMode>(kPromoAPIModeNames),
          .Android = std::move(handheld)};
}

template <class T>
T& BuildBare(SceneObject& object) {
  return object.Add<T>();
}

}  // namespace

void BuildWebviewerScene() {
  auto& root = SceneObject::Create("Webviewer").Add<Webviewer>();
  root.loadingAnimation = &BuildLoadingBackdrop();
}

void AddGrowthResources() {
  const TextTable products = TextTable::Load("tables/products.txt");
  PlatformSettingsMultiplexer multiplexer;
  for (const auto& entry : products.Entries())
    multiplexer.templates[Platform::GooglePlay].push_back(ReadProduct(entry));
  Resources::Add(PlatformSettingsMultiplexer::kResource, std::move(multiplexer));

  Resources::AddTemplate<ParentalLock>("ParentalLock", BuildBare<ParentalLock>);
  Resources::AddTemplate<SwipeRecogniser>("TouchInput/SwipeRecogniserSetup", BuildBare<SwipeRecogniser>);
  for (const auto& [suffix, scale] : {std::pair{"", 1.f}, {"-hd", 2.f}, {"-hd2", 4.f}}) {
    Resources::Add(std::string("parental_lock") + suffix,
                   ParentalLock::Background{"device/parental_lock", Vector2(290, 140) * scale});
  }
}

}  // namespace kelmo
