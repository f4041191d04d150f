/*
 * Checks the growth tools at their edges: settings and feed dates as they are parsed, text and
 * version rules, product and shop lookups, and two components in a running scene. The value tests
 * call their functions directly, while those on Play need a frame to pass before a new component
 * has acted.
 */
#include "framework/persistence/game_state.h"
#include "framework/values/timestamp.h"
#include "growth/online/connection_manager.h"
#include "growth/test_kit/test_kit.h"
#include "growth/tools/android_settings.h"
#include "growth/tools/dictionary.h"
#include "growth/tools/native.h"
#include "support/play.h"

namespace kelmo {
namespace {

TEST(AndroidSettings, TheProductsSettingsBecomeTheScreensInOrder) {
  using enum VimoPlatform::AndroidProductInfo::VimoSettingType;
  VimoGrowTool::AndroidSettings registry;
  // The last "a" replaces the first but keeps its place. "parents_enabled" drops out while
  // ParentsEnabled is false, and so does the Unknown one. Toggles ignore case and outer spaces, so
  // "TRUE " is true and "yes" is false; a String keeps its spaces.
  registry.RegisterSettings({.ParentsEnabled = false,
                             .Android = {{.Settings = {{"a", String, "first"},
                                                       {"parents_enabled", Toggle, "true"},
                                                       {"b", ToggleAlert, "yes"},
                                                       {"c", Unknown, "true"},
                                                       {"d", String, " x "},
                                                       {"a", Toggle, "TRUE "}}}}});
  EXPECT_EQ(registry.GetSettingsString(),
            R"([{"Name":"a","Type":1,"DefaultValue":true},{"Name":"b","Type":3,"DefaultValue":false},)"
            R"({"Name":"d","Type":2,"DefaultValue":" x "}])");
}

TEST(FeedDate, IsReadInItsZoneOrElseTheLocalOne) {
  // POSIX counts zones westward, so AAA-2 is two hours ahead of UTC, and 14:00 without a zone is
  // noon. The setting lasts for the whole process.
  setenv("TZ", "AAA-2", 1);
  constexpr int64_t kNoon = 1'927'886'400 + Timestamp::kUnixEpoch;
  for (const char* text : {"2031-02-03T12:00:00Z", "2031-02-03T13:30:00.250+01:30", " 2031-02-03 14:00:00\n",
                           "Mon, 03 Feb 2031 12:00:00 GMT"}) {
    EXPECT_EQ(ParseFeedDate(text), kNoon) << text;
  }
  // A date with a valid start is still refused for what trails it.
  for (const char* text : {"", "soon", "2031-13-01", "2031-02-03T12:00:00 or so"}) {
    EXPECT_EQ(ParseFeedDate(text), std::nullopt) << text;
  }
}

TEST(GrowthTexts, FollowTheirRules) {
  using namespace VimoTestKit::MarkdownUtil;
  // Outer spaces move outside the marks, where Markdown still sees the emphasis; blank text leaves
  // the marks with nothing between them.
  EXPECT_EQ(StrongEmphasis(" a.b "), R"( **a\.b** )");
  EXPECT_EQ(Emphasis("  "), "**  ");
  EXPECT_EQ(VimoGrowTool::ServiceUtils::UnderscoreWordsToPascalCase("_bundle__id_"), "BundleId");
  // A version needs at least two parts and no leading zero; a suffix may follow.
  for (const auto& [text, isVersion] : {std::pair{"1.2", true}, {"1.2.3-beta", true}, {"1", false}, {"01.2", false}}) {
    EXPECT_EQ(VimoPlatform::ProductInfo::CheckVersion(text), isVersion) << text;
  }
}

TEST(ProductInfo, FindsItsScenesAndTheFirstValueOfAKeyExactly) {
  const VimoPlatform::ProductInfo product{.Scenes = {"Game"}, .CustomValues = {{"a", "first"}, {"a", "second"}}};
  EXPECT_TRUE(product.HasScene("Game") && !product.HasScene("game") && !VimoPlatform::ProductInfo().HasScene("Game"));
  EXPECT_EQ(product.GetCustomValue("a"), "first");
  EXPECT_EQ(product.GetCustomValue("A"), std::nullopt);
}

TEST(Native, KnowsTheShopsByName) {
  struct Bought final : DeviceInfo {
    DeviceFacts Facts() const override { return {.storeName = store}; }
    std::string GetInstalledAppsWithPackageNames(const std::string& apps) const override { return apps; }
    std::string store;
  } device;
  // A shop that is not known keeps the name that the device gave.
  for (const auto& [store, name] :
       {std::pair{"com.amazon.venezia", "Amazon"}, {"com.android.vending", "GooglePlay"}, {"other", "other"}}) {
    device.store = store;
    EXPECT_EQ(VimoGrowTool::Native::AppStoreName(), name);
  }
  EXPECT_GT(VimoGrowTool::Native::EngineVersion(), 0);
}

TEST_F(Play, ATestRunnerNeverStaysInTheScene) {
  OpenEmptyStage();
  // A Handle can still be tested once its object is gone, which a reference could not.
  const Handle<SceneObject> object = &SceneObject::Create("Runner");
  object->Add<VimoTestKit::TestRunner>();
  Do("frames 1");
  EXPECT_FALSE(object);
}

TEST_F(Play, ALimitedObjectShowsOnItsFirstStartsOnly) {
  OpenEmptyStage();
  // Each round makes a new object, so the count must live under CounterName and not in the
  // component. The sixth start is hidden and no longer counted, which leaves 5.
  for (int start = 1; start <= 6; ++start) {
    SceneObject& hint = SceneObject::Create("Hint");
    hint.Add<ActivationCountLimiter>().CounterName = "Hint";
    Do("frames 1");
    EXPECT_EQ(hint.IsActive(), start <= 5);
  }
  EXPECT_EQ(GameState::GetCounterValue("Hint"), 5);
}

}  // namespace
}  // namespace kelmo
