/*
 * Plays the screens meant for parents: the swipe gate, settings, pages, movies and the events they
 * log. A test opens the start screen or an empty stage, acts through scripted touches or direct
 * calls to the Facade, and reads the result from Look(), the tiles on screen and the files under
 * Data(). Options are set before the opening that they are meant for. Events() answers only what
 * was logged since it was last asked, so where it is called matters. What one run of the game
 * saves is there for the next opening in the same test.
 */
#include <nlohmann/json.hpp>

#include "engine/io/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/text/label.h"
#include "growth/online/game_analytics.h"
#include "growth/parental_gate/parental_lock.h"
#include "growth/platform/product_info.h"
#include "growth/tools/analytics.h"
#include "growth/tools/controller.h"
#include "growth/tools/facade.h"
#include "growth/tools/native.h"
#include "growth/tools/service.h"
#include "platform/desktop/local_analytics.h"
#include "support/grown_ups_play.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Facade = VimoGrowTool::Facade;

using GrownUps = GrownUpsPlay;

TEST_F(GrownUps, OnlyTwoFingersInTheAskedDirectionPassTheGate) {
  OpenStartScreen();
  // Asking here also clears the launch event away, so that the lists in the loop below hold an
  // attempt's own two events and nothing else.
  EXPECT_THAT(Events(), ElementsAre(R"(App Started {"count":1})"));
  EXPECT_THAT(Driver::Find("PromoTile"), IsEmpty());

  // Each way is told the direction asked for, so that it misses in one respect: two fingers the
  // wrong way, one or three the right way, or a tap that is no swipe.
  const std::function<void(const std::string&)> kWrongWays[] = {
      [&](const std::string& asked) { Swipe(asked == "up" ? "down" : "up", 2); },
      [&](const std::string& asked) { Swipe(asked, 1); },
      [&](const std::string& asked) { Swipe(asked, 3); },
      [&](const std::string&) { Do("tap @PlayButton; wait 0.6"); },
  };
  for (const auto& attempt : kWrongWays) {
    // From the second round on, this tap also needs the failed attempt before it to have brought
    // the tile back.
    Do("tap @ParentsTile; frames 2");
    EXPECT_THAT(Driver::Find("ParentsTile"), IsEmpty());
    attempt(Look().gate.value());
    EXPECT_EQ(Look().cover, std::nullopt);
    EXPECT_THAT(Events(), ElementsAre("For Parents - Clicks Home Screen Icon",
                                      R"(Lock Screen - Impression {"unlocks":"no","context":"for parents"})"));
  }

  PassGateAt("ParentsTile");
  Do("wait 1.5; drag px:640,600 px:640,100");
  EXPECT_EQ(Look().cover, "page");
  EXPECT_EQ(Look().masterVolume, 0);
  // Pausing and resuming under an open page must not confuse the volume: it is 0 while the page
  // shows and has to be 1 once the page has gone.
  Do("pause; resume; tap @CloseButton; wait 1.5");
  EXPECT_EQ(Look().masterVolume, 1);
  EXPECT_THAT(Events().back(), testing::HasSubstr(R"("unlocks":"yes")"));
  EXPECT_EQ(Driver::Find("ParentsTile").size(), 1);
}

TEST_F(GrownUps, WithAMouseShiftIsTheSecondFinger) {
  options.handheld = false;
  OpenStartScreen();
  Do("tap @SettingsTile; frames 2");
  // Shift is never let go here, so it is still held while the one finger swipes, and the two
  // together pass for the two fingers of the gate.
  Game().GetEngine().GetInput().PushKey(Key::Shift, true);
  Swipe(Look().gate.value(), 1);
  EXPECT_EQ(Look().cover, "settings");
}

TEST_F(GrownUps, SwitchesTakeEffectOnClosingAndLast) {
  options.record = true;
  // Waits first, so that sounds from before have passed out of the stretch that is measured, the
  // last Mixer::kFrequency samples. A loudest sample of 2 still counts as silence.
  const auto isSilent = [&] {
    Do("wait 1.5");
    return std::ranges::max(std::span(Game().Recording()).last(Mixer::kFrequency)) <= 2;
  };
  OpenStartScreen();
  EXPECT_FALSE(isSilent());
  PassGateAt("SettingsTile");
  // The two switches silence the game and take the parents' tile away. Escape closes the settings,
  // and the same key must not go on to ask the game to quit.
  Do("tap @SettingSwitch; tap @SettingSwitch/3; key escape");
  EXPECT_TRUE(isSilent());
  EXPECT_FALSE(Game().GetEngine().IsQuitRequested());
  EXPECT_THAT(Driver::Find("ParentsTile"), IsEmpty());

  // Called only to drop the first run's events. The list after the next opening then holds that
  // launch alone, and its count of 2 shows that the preferences were kept.
  Events();
  OpenStartScreen();
  EXPECT_THAT(Events(), ElementsAre(R"(App Started {"count":2})"));
  EXPECT_TRUE(isSilent());
  PassGateAt("SettingsTile");
  // Only the first switch is turned back, and the sound returns: that one is the switch for sound.
  Do("tap @SettingSwitch; tap @CloseButton");
  EXPECT_FALSE(isSilent());
}

TEST_F(GrownUps, TheVolumeComesBackAfterEveryMovieAndPageEvenOneThatFails) {
  OpenStartScreen();
  // A movie that plays, one that is missing, a page refused or shown, and a movie started right
  // upon a missing page: each has to give the volume back exactly once it is over.
  for (const auto& show : std::initializer_list<std::function<void()>>{
           [] { Facade::PlayIntroMovie("VimoKelmo_Low.mp4"); }, [] { Facade::PlayIntroMovie("missing.mp4"); },
           [] { Facade::OpenWebView("file:///etc/passwd"); },
           [] { Facade::OpenNativeWebView("pages/missing.html"), Facade::PlayIntroMovie("VimoKelmo_High.mp4"); }}) {
    show();
    Do("wait 0.5");
    // A show that failed may have left no cover, and Escape would then reach the start screen
    // itself.
    if (Look().cover) Do("key escape");
    Do("wait 2");
    EXPECT_EQ(Look().cover, std::nullopt);
    EXPECT_EQ(Look().masterVolume, 1);
    EXPECT_EQ(Driver::Find("SettingsTile").size(), 1);
  }
}

TEST_F(GrownUps, TheGateGoesWithItsSceneAndKeepsTheKeyThatClosedIt) {
  OpenStartScreen();
  Do("tap @SettingsTile; frames 2");
  InputQueue& input = Game().GetEngine().GetInput();
  // The key stays down for a second after it has closed the gate. Neither holding it nor letting
  // it go may count as a new press on the start screen, where it would ask the game to quit.
  input.PushKey(Key::Escape, true);
  Do("wait 1");
  input.PushKey(Key::Escape, false);
  Do("frames 3");
  EXPECT_FALSE(Game().GetEngine().IsQuitRequested());
  EXPECT_EQ(Scenes::Find("SwipeRecogniserSetup"), nullptr);

  Do("tap @SettingsTile; frames 2");
  // Loads the start screen anew beneath the open gate. The gate must go with the old scene, yet
  // still open and let a parent through afterwards.
  Scenes::Load("WorldSelect");
  Do("wait 5");
  EXPECT_FALSE(ParentalLock::visible());
  PassGateAt("SettingsTile");
  EXPECT_EQ(Look().cover, "settings");
}

TEST_F(GrownUps, TheGateWritesInTheGamesInks) {
  const auto rgb = [](Color32 c) { return std::array<int, 3>{c.r, c.g, c.b}; };
  // Splits a colour written as 0xRRGGBB: 0x3B2C4A becomes 59, 44, 74. The shift binds tighter than
  // the mask, so green needs no brackets.
  const auto hex = [](int c) { return std::array<int, 3>{c >> 16, c >> 8 & 255, c & 255}; };
  for (const glm::ivec2& size : {glm::ivec2{1024, 768}, {1280, 720}, {2340, 1080}}) {
    options.size = size;
    OpenStartScreen();
    Do("tap @ParentsTile; frames 30");
    const Image shot = Game().Shot();

    // The shade over the start screen leaves nothing but the card this bright.
    const auto onCard = [](Color32 c) { return std::min({c.r, c.g, c.b}) > 150 && c.r > 200; };
    // The box starts inside out, so the first bright pixel sets both corners. If there is none,
    // low.y stays at the height and high.y at -1, and the assertion below stops the test before
    // the box is used.
    glm::ivec2 low(shot.Width(), shot.Height()), high(-1);
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        if (!onCard(shot.At(x, y))) continue;
        low = glm::min(low, {x, y});
        high = glm::max(high, {x, y});
      }
    }
    ASSERT_LT(low.y, high.y) << size.x;

    // Its darkest letters are the ink, and the greenest the grass. The rounded corners are left out: the start
    // screen shows through them.
    Color32 darkest{255, 255, 255}, greenest{};
    // How far green stands above the mean of red and blue, doubled: any grey gives 0, and 0x63C26B
    // gives 2 * 194 - 99 - 107 = 182.
    const auto green = [](Color32 c) { return 2 * c.g - c.r - c.b; };
    // A tenth of the width goes on either side: for a card 600 pixels across, 60 each.
    const int inset = (high.x - low.x) / 10;
    for (int y = low.y; y <= high.y; ++y) {
      for (int x = low.x + inset; x <= high.x - inset; ++x) {
        const Color32 c = shot.At(x, y);
        if (c.r + c.g + c.b < darkest.r + darkest.g + darkest.b) darkest = c;
        if (green(c) > green(greenest)) greenest = c;
      }
    }
    EXPECT_EQ(rgb(darkest), hex(0x3B2C4A)) << size.x;
    EXPECT_EQ(rgb(greenest), hex(0x63C26B)) << size.x;
  }
}

TEST_F(GrownUps, AProductThatIsMissingOrBareSwitchesThingsOff) {
  using namespace VimoPlatform;
  // This one has no Android part at all, while the bare one has it with nothing but the settings
  // turned on. The first round has no product whatever.
  const ProductInfo foreign{.Identifier = "com.vadezazu.kelmo", .MixpanelMode = AnalyticsMode::Debug};
  const ProductInfo bare{.Identifier = "com.vadezazu.kelmo", .Android = AndroidProductInfo{.SettingsEnabled = true}};
  for (const auto& products : {std::vector<ProductInfo>{}, {foreign}, {bare}}) {
    OpenEmptyStage();
    Resources::Add(PlatformSettingsMultiplexer::kResource,
                   PlatformSettingsMultiplexer{{{Platform::GooglePlay, products}}});
    Facade::ShowGUI(false, false);
    // The messages stand in for taps on tiles that need not be there. The gate still opens and is
    // passed, but nothing may lie behind it and nothing may be logged.
    Do("message VimoGrowTool OnPromoTap; message VimoGrowTool OnParentsTap; frames 3");
    Swipe(Look().gate.value(), 2);
    EXPECT_THAT(Driver::Find("SettingsTile"), IsEmpty());
    EXPECT_EQ(Look().cover, std::nullopt);
    EXPECT_THAT(Events(), IsEmpty());
  }
}

using GrownUpsOfAProduct = GrownUpsPlay;

TEST_F(GrownUpsOfAProduct, EachSwitchTakesItsTileOrItsSettingAway) {
  struct Product {
    std::string_view line;
    std::string_view changed;
    size_t parentsTiles;
    size_t settingsTiles;
    size_t settings;
  };
  // Each row swaps one line of the product's description for another. The first swaps a line for
  // itself and so gives the full set: both tiles and 4 settings. Without the parents' area its
  // tile and its setting go, leaving 3; without cross-promotion only a setting goes; without the
  // settings screen only the tile.
  for (const auto& [line, changed, parentsTiles, settingsTiles, settings] : {
           Product{"parents-area true", "parents-area true", 1, 1, 4},
           {"parents-area true", "parents-area false", 0, 1, 3},
           {"cross-promotion true", "cross-promotion false", 1, 1, 3},
           {"settings-screen true", "settings-screen false", 1, 0, 4},
       }) {
    SCOPED_TRACE(changed);
    OpenStartScreenOf(line, changed);
    EXPECT_EQ(Driver::Find("ParentsTile").size(), parentsTiles);
    EXPECT_EQ(Driver::Find("SettingsTile").size(), settingsTiles);
    // Opened by a direct call, since in the last row there is no tile to tap.
    Facade::ShowSettings();
    Do("frames 2");
    EXPECT_EQ(Look().cover, "settings") << "the tile alone goes";
    EXPECT_EQ(Driver::Find("SettingSwitch").size(), settings) << "and never one for a setting of no known kind";
  }
}

TEST_F(GrownUpsOfAProduct, TheFootOfTheSettingsTellsAParentWhichKelmoThisIs) {
  const std::string kelmo = "Kelmo " KELMO_VERSION;
  for (const auto& [changed, foot] :
       {std::pair{"analytics Release", kelmo}, {"analytics Debug", kelmo + "  ·  Debug"}}) {
    SCOPED_TRACE(changed);
    OpenStartScreenOf("analytics Release", changed);
    Facade::ShowSettings();
    Do("frames 2");
    std::vector<std::string> texts;
    Scenes::All().ForEachInChildren<Label>([&](const Label& label) { texts.push_back(label.GetText()); });
    EXPECT_THAT(texts, testing::Contains(foot));
    // Each would also pass on an empty list; the check before it has made sure that there are
    // labels.
    EXPECT_THAT(texts, testing::Each(
                           testing::Not(testing::AnyOf(testing::HasSubstr("kelmo.html"), testing::HasSubstr("21/")))));
  }
}

TEST_F(GrownUpsOfAProduct, KeepsItsOwnValuesAndAsksTheDeviceForRemoteOnesOnlyIfItHasSome) {
  // Takes the device's place and always has an answer ready, so an empty result can only mean that
  // the answer was not used.
  struct Fetched final : LocalAnalytics {
    std::string GetRemoteConfigs() const override { return R"({"tiles":3})"; }
  };
  // Without a remote line the result is {}, although the device would answer 3. With one, the
  // device's 3 wins over the product's own 2.
  for (const auto& [remote, fetched] : {std::pair{"", "{}"}, {"remote-config tiles Number 2", R"({"tiles":3})"}}) {
    OpenStartScreenOf("cross-promotion true", fmt::format("cross-promotion true\ncustom shelf top row\n{}", remote));
    const Fetched device;
    EXPECT_EQ(Facade::ProductInfo()->GetCustomValue("shelf"), "top row");
    EXPECT_EQ(Facade::GetRemoteConfigs().dump(), fetched);
  }
}

TEST_F(GrownUps, WithNoHostTheServiceEndsInErrorAtOnce) {
  OpenEmptyStage();
  int errors = 0;
  VimoGrowTool::Controller& tools = *VimoGrowTool::Controller::Instance();
  // Subscribed before the start, because the error comes within that very call: no frame runs
  // between it and the checks.
  tools.Service().OnError.Subscribe(tools, [&] { ++errors; });
  Facade::OnApplicationStart();
  EXPECT_EQ(tools.Service().State(), VimoGrowTool::ServiceState::Error);
  EXPECT_EQ(errors, 1);
}

TEST_F(GrownUps, DamagedPreferencesKeepWhatCanBeRead) {
  // Well-formed but 30,000 arrays deep, which would exhaust the stack of a reader that calls
  // itself for each level. The launches beside it must still be read, 9 becoming 10, and a switch
  // that holds text instead of true or false must leave the tile shown.
  const std::string nest = std::string(30'000, '[') + std::string(30'000, ']');
  ASSERT_TRUE(ReplaceFile(Data() / "preferences.json",
                          AsBytes(R"({"numberOfLaunches":9,"parents_enabled":"no","a":)" + nest + "}")));
  OpenStartScreen();
  EXPECT_THAT(Events(), ElementsAre(R"(App Started {"count":10})"));
  EXPECT_EQ(Driver::Find("ParentsTile").size(), 1);
}

TEST_F(GrownUps, TheScreensThatPassNoGateOpenAndTheDeviceIsHeard) {
  OpenEmptyStage();
  CrossPromo::Show();
  Facade::ShowSettings();
  EXPECT_EQ(Look().cover, "settings");
  Facade::OpenParentalLockedWebView(Facade::ProductInfo()->ParentsUrl);
  Do("frames 2");
  EXPECT_TRUE(Facade::IsModalOpen());
  Facade::PlayMovieWithProperties(
      {.path = "VimoKelmo_Low.mp4", .closeButton = true, .closeOnTouch = false, .closeOnFinish = false});
  // With closeOnTouch and closeOnFinish both off, neither the tap nor the time that passes may end
  // the movie; only its button does.
  Do("wait 5; tap px:100,600");
  EXPECT_TRUE(Facade::isVideoVisible() && !Facade::IsModalOpen());
  Do("tap @CloseButton; frames 2");
  EXPECT_EQ(Driver::Find("SettingsTile").size(), 1);
  CrossPromo::Hide();

  std::string deferred;
  Facade::Events().DeferOpenWebView.Subscribe(*VimoGrowTool::Controller::Instance(),
                                              [&](std::string_view url) { deferred = url; });
  Do("message VimoGrowTool OnParentsDeferred elsewhere; frames 1");
  // The subscriber is given the product's own address for parents, not the word that came with the
  // message.
  EXPECT_EQ(deferred, Facade::ProductInfo()->ParentsUrl);
  EXPECT_THAT(Driver::Find("SettingsTile"), IsEmpty());
  Do("message VimoGrowTool InvokeOnCloseButtonClicked; frames 1");
  EXPECT_TRUE(Game().GetEngine().IsQuitRequested());
}

TEST_F(GrownUps, APlainMovieEndsAtATapAndAPageOnlyAtItsOwnButton) {
  OpenStartScreen();
  Facade::PlayMovie("VimoKelmo_Low.mp4", kBlack, 0, NativeBridge::VideoAspectMode::AspectFit, true);
  Do("wait 0.5");
  EXPECT_EQ(Look().movie, "VimoKelmo_Low.mp4");
  Do("tap px:640,360; frames 2");
  EXPECT_EQ(Look().cover, std::nullopt);

  Facade::OpenNativeWebView("pages/for-parents/kelmo.html");
  Do("wait 1");
  // This call leaves a page opened by OpenNativeWebView standing, as the cover checked below
  // shows.
  Facade::CloseWebView();
  Facade::SetUseAnimatedAutorotation(true);
  Do("frames 2");
  EXPECT_EQ(Look().cover, "page");

  EXPECT_EQ(Facade::GetFirebaseInstanceIdToken(), "");
  EXPECT_EQ(Facade::GetActivePlatform(), VimoPlatform::Platform::GooglePlay);
  // Compared as text, so the order of the four sides counts as well as their values.
  EXPECT_EQ(Facade::DeviceInfo()["SafeAreaInsets"].dump(), R"({"top":0.0,"left":0.0,"bottom":0.0,"right":0.0})");
}

TEST_F(GrownUps, AttributionIsLoggedAtOnceAndTheIdWithTheFirstEvent) {
  using VimoGrowTool::Native;
  OpenEmptyStage();
  Facade::TrackAdjustEvent("opened");
  Facade::TrackAdjustPurchaseEvent("bought", 1.5, "SEK");
  // The whole file is compared with no frame run in between: both lines are written at once, and
  // no installation id comes before them.
  EXPECT_EQ(AsText(*ReadFile(Data() / "events.log")), "attribution: opened\npurchase: bought 1.5 SEK\n");
  EXPECT_EQ(Native::MixpanelId(), "");

  Native::EnableDebugMode();
  testing::internal::CaptureStderr();
  // The first event is what gives the installation its id: empty just above, the device's VendorId
  // from here on.
  Facade::TrackEvent("Waved", true);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("event: [In App]-Waved"));
  Native::DisableDebugMode();
  EXPECT_FALSE(Native::IsDebuggingEnabled());
  EXPECT_EQ(Native::MixpanelId(), Facade::DeviceText("VendorId"));
  EXPECT_EQ(VimoGrowTool::Analytics::MixpanelToken(), VimoPlatform::MixpanelConstants::TokenRelease());
  EXPECT_TRUE(Facade::GetRemoteConfigs().empty());
}

TEST_F(GrownUps, TheEventLogStaysSmallAndHoldsNoToken) {
  OpenEmptyStage();
  Facade::OnApplicationStart();
  // Copied into a string of its own, as the bytes read are gone at the end of this statement, and
  // taken before the flood below.
  const std::string opening(AsText(ReadFile(Data() / "events.log").value()));
  EXPECT_THAT(opening,
              testing::ContainsRegex("^installation: .*\ndevice: .*X-Promo SDK Version.*\nevent: App Started"));
  EXPECT_THAT(opening, testing::Not(testing::HasSubstr(VimoPlatform::MixpanelConstants::TokenRelease())));
  // Offers 10,000,000 characters in all. As even one of these texts is longer than the 70,000
  // bytes allowed, dropping older entries alone would not keep the log within the limit.
  for (int i = 0; i < 100; ++i) Facade::SendDetailsToCrashLytics(std::string(100'000, 'x'));
  EXPECT_LT(std::filesystem::file_size(Data() / "events.log"), 70'000);
  EXPECT_EQ(Facade::DeviceInfo().size(), 28);
}

}  // namespace
}  // namespace kelmo
