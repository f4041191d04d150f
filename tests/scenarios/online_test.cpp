/*
 * Plays the whole game against a small web server on the same machine and checks what the game
 * asks for, shows, logs and stores. A test serves its answers by path, writes the server's address
 * into the game's config, opens a scene, and then runs frames until the awaited thing has
 * happened. Answers arrive in real time while frames are driven by command, so almost every check
 * follows a polling loop rather than a fixed number of frames. Routes and config must be in place
 * before the scene that uses them is opened. The tests cover promotions, pages and their pictures,
 * network changes, and links that bring worlds or photos into the game.
 */
#include <nlohmann/json.hpp>

#include <thread>

#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "framework/persistence/section_io.h"
#include "framework/values/timestamp.h"
#include "growth/online/connection_manager.h"
#include "growth/online/my_kelmo_button.h"
#include "growth/tools/controller.h"
#include "growth/tools/facade.h"
#include "growth/tools/service.h"
#include "interface/gui/gui_manager.h"
#include "platform/desktop/album.h"
#include "platform/desktop/page_screen.h"
#include "support/grown_ups_play.h"
#include "support/main_thread_time.h"
#include "support/odd_pictures.h"
#include "support/outside_pictures.h"
#include "support/web_server.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using Json = nlohmann::ordered_json;
using Answer = WebServer::Answer;
using enum Answer::Manner;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using VimoGrowTool::ServiceState;
namespace Facade = VimoGrowTool::Facade;

// Written compactly and in this field order because a later test expects the game to send the list
// back character for character, as one string.
const std::string kApps = R"([{"bundle_id":"b","name":"Boats","installed":true,"url_scheme":"b","company_name":"c"}])";

// One answer for each way a download can go wrong: an error status, text that is no JSON, JSON of
// the wrong kind, nesting 50,000 deep, a body that breaks off, one without end, silence, and a
// redirect to a local file. The promotion and the world import both have to survive the whole
// list.
const std::vector<Answer> kBadAnswers{{.status = 500},
                                      {"<<garbage>>"},
                                      {"null"},
                                      {std::string(50'000, '[')},
                                      {.body = "[", .manner = CutShort},
                                      {.manner = Endless},
                                      {.manner = Never},
                                      {.redirect = "file:///etc/passwd"}};

std::string Repeated(std::string_view text, int times) {
  return fmt::to_string(fmt::join(std::vector(times, text), ""));
}

std::string PngOf(const Image& image) { return std::string(AsText(image.EncodePng())); }

// The test framework builds a new fixture for each test, so every test starts with its own server
// and no routes or requests from another.
class Online : public GrownUpsPlay {
 protected:
  // Writes the whole file anew, so settings from an earlier call are gone unless they are passed
  // again. A failed assertion leaves only this method; the test that called it goes on.
  void Configure(Json settings) {
    options.config = Data() / "config.json";
    ASSERT_TRUE(ReplaceFile(options.config, AsBytes(settings.dump())));
  }

  // The server answers in real time, and the game's frames take hardly any.
  void Await(const std::function<bool()>& condition) {
    // The condition is tried before the first frame, so one that already holds costs nothing. With
    // a millisecond's sleep per round, 20,000 rounds give the server at least 20 seconds.
    for (int frame = 0; !condition(); ++frame) {
      ASSERT_LT(frame, 20'000) << "it never happened";
      Do("frames 1");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Short only where the answer never comes, so that a busy machine cannot fail a test.
  static double PatienceFor(const Answer& answer) { return answer.manner == Never ? 0.3 : 20; }

  // Asks the controller afresh on each call, so a condition that is polled while scenes change
  // does not hold on to an earlier service.
  static const VimoGrowTool::Service& Service() { return VimoGrowTool::Controller::Instance()->Service(); }

  // The app list and the tile must be served beforehand. Loaded means finished, not successful:
  // the tests of bad answers also return from here and then read the service's error.
  void LoadPromotion(double patience = 20) {
    Configure({{"promo_production_host", server_.Address()}, {"http_timeout_seconds", patience}});
    OpenStartScreen();
    Await([] { return Service().IsLoaded(); });
  }

  // The address travels in Base64 as the last of the fields that semicolons separate, so its own
  // punctuation cannot be taken for a separator.
  std::string LinkTo(std::string_view action, std::string_view path) const {
    return fmt::format("vimokelmo://;{};{}", action, Base64(server_.Address(path)));
  }

  // Opens a page that is all one link, and taps it.
  void FollowLink(const std::string& link, double patience = 20) {
    // The link is a block 900 pixels high, so the tap at 640,300 lands on it wherever the text
    // itself is drawn.
    server_.Serve("/home", {fmt::format("<a href='{}' style='display:block;height:900px'>Take this</a>", link)});
    Configure({{"home_page", server_.Address("/home")}, {"http_timeout_seconds", patience}});
    OpenScene("Webviewer");
    // The comma taps first and then looks, in every round, because a tap before the page is ready
    // hits no link. The page's cover going away tells that the link was taken.
    Await([this] { return Do("tap px:640,300"), !Look().cover; });
    Await([] { return Scenes::ActiveName() != "Webviewer"; });
    Do("frames 3");
  }

  WebServer server_;
};

TEST_F(Online, AProductWithoutPromotionsShowsNoTileButStillKnowsItsApps) {
  server_.Serve("/api/appList", {kApps});
  server_.Serve("/api/titleTile", {R"({"image_url":"%streamingAssetsPath%/photos/tutorial.png","page_url":""})"});
  Configure({{"promo_production_host", server_.Address()}});
  OpenStartScreenOf("cross-promotion true", "cross-promotion false");
  Await([] { return Service().IsLoaded(); });
  // Absence cannot be awaited, so the tile gets time in which it would have appeared.
  Do("wait 1");
  EXPECT_THAT(Driver::Find("PromoTile"), IsEmpty());
  EXPECT_TRUE(Facade::IsAppInstalled("b"));
  EXPECT_THAT(Events(), Not(Contains(HasSubstr("Impression Icon"))));
}

TEST_F(Online, APromotionIsAskedForShownAndOpened) {
  server_.Serve("/api/appList", {kApps});
  server_.Serve(
      "/api/titleTile",
      {Json{{"image_url", server_.Address("/tile.png")}, {"page_url", server_.Address("/boats/")}, {"promo_id", 7}}
           .dump()});
  server_.Serve("/tile.png", {PngOf(Image(30, 20, {255, 0, 0, 255}))});
  server_.Serve("/boats/", {"<h1>Boats</h1><img src='boat.png'>"});
  LoadPromotion();
  Await([] { return !Driver::Find("PromoTile").empty(); });

  // Copied once so that both indices below speak of the same list: the app list is asked for first
  // and the tile second. A request that never came throws at at() instead of reading past the end.
  const std::vector<WebServer::Request> requests = server_.Requests();
  EXPECT_EQ(requests.at(0).contentType, "application/json");
  EXPECT_EQ(requests.at(0).body, R"({"platform":"GooglePlay","vimogrowtool_sdk_version":"2.3.0"})");
  const Json body = Json::parse(requests.at(1).body);
  std::string keys;
  // The ordered JSON type keeps the keys as they were sent, so this one string checks their names,
  // their number and their order. A sorting type would put apps before total_memory.
  for (const auto& entry : body.items()) keys += entry.key() + " ";
  EXPECT_EQ(keys,
            "total_memory bundle_id bundle_version bundle_version_code apps internet_connection_type language locale "
            "operating_system operating_system_version platform platform_features region screen_density "
            "screen_orientation screen_height screen_width screen_adjusted_height screen_adjusted_width time_zone "
            "url_scheme vendor_id company_name vimogrowtool_sdk_version android_device_architecture ");
  // The list is sent as a string that holds JSON, not as a nested array, which is why it compares
  // equal to the raw text.
  EXPECT_EQ(body["apps"], kApps);
  EXPECT_EQ(body["company_name"], "Vimo Savo");
  // The blanks inside these keys are part of what is sent, and the values are the word false in
  // quotes, not a JSON boolean.
  EXPECT_THAT(body["platform_features"].dump(),
              HasSubstr(R"("location _service":"false","vibration":"false","has _camera")"));
  EXPECT_THAT(std::string(AsText(*ReadFile(Data() / "events.log"))), HasSubstr(R"("Installed Apps":["Boats"])"));

  Do("tap @PromoTile; frames 2");
  EXPECT_EQ(Look().cover, "page");
  // The page names its picture relatively, so boat.png under /boats/ must become /boats/boat.png.
  // The request alone is enough here; no picture is served at that path.
  Await([this] { return std::ranges::count(server_.Requests(), "/boats/boat.png", &WebServer::Request::target) > 0; });
  // Exactly these three events, in this order. The promotion's number 7 is reported as text, and
  // the campaign it does not mention as null.
  EXPECT_THAT(Events(),
              ElementsAre(HasSubstr("App Started"),
                          testing::MatchesRegex(R"(X-Promo - Impression .*"campaign_id":null.*"promo_id":"7".)"),
                          "X-Promo - Clicks Home Screen Icon"));
}

TEST_F(Online, APromotionIsShownAgainWhileFreshAndAskedForAgainOnceStale) {
  server_.Serve("/api/appList", {kApps});
  server_.Serve("/api/titleTile", {R"({"image_url":"%streamingAssetsPath%/photos/tutorial.png","page_url":""})"});
  LoadPromotion();
  Await([] { return !Driver::Find("PromoTile").empty(); });
  EXPECT_TRUE(Facade::IsAppInstalled("b"));
  // Bundle ids are compared with regard to case.
  EXPECT_FALSE(Facade::IsAppInstalled("B"));

  // The two waits add up: after 100 seconds the promotion is still fresh, and after 21 more, at
  // least 121 since it was loaded, it is asked for again. Showing it in between does not make it
  // fresh, or the second round would still be Complete.
  for (const auto& [seconds, state] : {std::pair{100, ServiceState::Complete}, {21, ServiceState::Loading}}) {
    Facade::HideGUI(false);
    Do(fmt::format("wait {}", seconds));
    Facade::ShowGUI(false, false);
    EXPECT_EQ(Service().State(), state);
    Await([] { return !Driver::Find("PromoTile").empty(); });
  }
}

TEST_F(Online, APageThatWouldTakeForEverOrAllTheMemoryIsAnErrorAndTheGameGoesOn) {
  OpenEmptyStage();
  // The plain page is the control, to prove that not everything is refused. The others ask for two
  // billion columns, for 60 tables inside one another, and for 300,000 nested tags.
  for (const auto& [html, fails] : {std::pair<std::string, bool>{"<h1>Boats</h1>", false},
                                    {"<table><tr><td colspan=2000000000>x", true},
                                    {Repeated("<table><tr><td>x ", 60), true},
                                    {Repeated("<b>", 300'000), true}}) {
    server_.Serve("/page", {html});
    Facade::OpenWebView(server_.Address("/page"));
    Do("frames 1");
    // The sheet grows beyond one unit for a page and for an error alike, so this wait ends in both
    // cases and the next line tells them apart.
    Await([] { return Scenes::Find("Sheet")->Get<MeshRenderer>()->WorldBounds().Size().x > 1; });
    // Only the first 40 characters go into the message, as the longest page has 900,000.
    EXPECT_EQ(Scenes::All().GetInChildren<PageScreen>()->HasFailed(), fails) << html.substr(0, 40);
    Do("key escape; frames 2");
  }
}

// Pages that take from a moment to seconds to lay out, of which the longer ones are refused, the tallest sheet, and
// the game's own page for parents.
TEST_F(Online, NoPageHoldsUpAFrameWhileItIsTriedLaidOutOrDrawn) {
  // Every served page begins with a picture, so its layout also has to cope with one that arrives
  // later.
  const auto served = [this](const std::string& path, const std::string& html) {
    server_.Serve(path, {"<img src='boat.png'>" + html});
    return server_.Address(path);
  };
  server_.Serve("/boat.png", {PngOf(Image(30, 20, {255, 0, 0, 255}))});
  OpenEmptyStage();
  for (const std::string& address :
       {served("/12", Repeated("<table><tr><td>x", 12)), served("/14", Repeated("<table><tr><td>x", 14)),
        served("/15", Repeated("<table><tr><td>x", 15)), served("/16", Repeated("<table><tr><td>x", 16)),
        served("/tall", "<div style='height:7990px'>x</div>"), std::string("pages/for-parents/kelmo.html")}) {
    // Processor time of this thread leaves out the sleep below and whatever else the machine is
    // doing. The opening call is measured like a frame, since it holds up the game just as much.
    double start = ThreadProcessorSeconds();
    Facade::OpenWebView(address);
    double longest = ThreadProcessorSeconds() - start;
    const PageScreen& page = *Scenes::All().GetInChildren<PageScreen>();
    // Measures frame by frame and keeps the longest; a sum would hide one long stall among many
    // short frames.
    for (int frame = 0; page.IsLoading(); ++frame) {
      ASSERT_LT(frame, 20'000) << "it never ended";
      start = ThreadProcessorSeconds();
      Do("frames 1");
      longest = std::max(longest, ThreadProcessorSeconds() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LT(longest, 0.2) << address;
    Do("key escape; frames 2");
  }
}

TEST_F(Online, NoPictureOnAPageHoldsUpAFrameWhileItIsDecoded) {
  for (const auto& [path, picture] : {std::pair<std::string, const Bytes&>{"/inflating.png", InflatingPng()},
                                      {"/inked.jpg", InkedProgressiveJpeg()}}) {
    server_.Serve(path, {std::string(AsText(picture))});
    server_.Serve("/page" + path, {fmt::format("<h1>Boats</h1><img src='{}'>", path)});
  }
  OpenEmptyStage();
  for (const std::string path : {"/inflating.png", "/inked.jpg"}) {
    Facade::OpenWebView(server_.Address("/page" + path));
    const PageScreen& page = *Scenes::All().GetInChildren<PageScreen>();
    int frames = 0;
    // The count in the stop condition ends the measuring after 20,000 frames even if the page
    // never finishes loading.
    const double longest = LongestOf(
        [this] {
          Do("frames 1");
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&] { return !page.IsLoading() || frames++ == 20'000; });
    EXPECT_LT(longest, 0.1) << path;
    EXPECT_FALSE(page.HasFailed()) << path;
    Do("key escape; frames 2");
  }
  // A picture that is left out is named in the log, so an empty log shows that both were really
  // decoded and not skipped to save time.
  EXPECT_THAT(Look().log, IsEmpty());
}

TEST_F(Online, ALinkOnAPageLeadsWhereItSays) {
  // Cutting at the two slashes drops the scheme, which gives a link that takes its scheme from the
  // page it stands on.
  const std::string host = server_.Address().substr(server_.Address().find("//"));
  OpenEmptyStage();
  // The three forms of a link without a scheme: with a host, from the root of the site, and
  // relative to the page's folder, where next?at=1 on /shelf/page leads to /shelf/next?at=1.
  for (const auto& [link, target] : {std::pair<std::string, std::string>{host + "/elsewhere", "/elsewhere"},
                                     {"/top", "/top"},
                                     {"next?at=1", "/shelf/next?at=1"}}) {
    server_.Serve("/shelf/page", {fmt::format("<a href='{}' style='display:block;height:900px'>Go</a>", link)});
    Facade::OpenWebView(server_.Address("/shelf/page"));
    Await([] { return !Scenes::All().GetInChildren<PageScreen>()->IsLoading(); });
    Do("tap px:640,300");
    Await([&] { return std::ranges::count(server_.Requests(), target, &WebServer::Request::target) > 0; });
    Do("key escape; frames 2");
  }
}

TEST_F(Online, APageShowsItsFirstPicturesThatFitAndNamesTheRestTruly) {
  // Four of them fill the page's share; their addresses sort otherwise than the page names them.
  constexpr int kPictures = 20;
  constexpr int kShown = 4;
  constexpr int kSide = 40;
  // Each picture has its own red, from 0 to 12 * 19 = 228, so the products stay within a byte and
  // a colour tells which picture was drawn.
  const auto colorOf = [](int picture) { return Color32{static_cast<uint8_t>(12 * picture), 160, 90, 255}; };
  std::string html = "<body style='margin:0'>";
  for (int picture = 0; picture < kPictures; ++picture) {
    // Four channels at 1024 by 1024 make 4 MB a picture once decoded, however small the file. In
    // the order of names /p10 would come before /p2, which would reveal a choice made by sorting.
    server_.Serve(fmt::format("/p{}", picture), {PngOf(Image(1024, 1024, colorOf(picture)))});
    // Twenty pictures of 40 pixels take 800 in all, which keeps them on one line, as the sampling
    // below needs.
    html += fmt::format("<img src='/p{}' width={} height={}>", picture, kSide, kSide);
  }
  server_.Serve("/page", {html + "</body>"});
  std::vector<std::string> log;
  // Must be listening before the page opens, and stays in place until the end of the test.
  const Log::Listener listener([&](const Log::Line& line) { log.push_back(line.message); });
  OpenEmptyStage();
  Facade::OpenWebView(server_.Address("/page"));
  Await([] { return !Scenes::All().GetInChildren<PageScreen>()->IsLoading(); });

  // The pictures stand in one line, the first at the left; the paper is what a picture left out leaves.
  const Image sheet = Scenes::Find("Sheet")->Get<MeshRenderer>()->OwnMaterial().MainTexture()->ReadPixels();
  // Rows count upwards, so the search starts at the top edge and goes down through the middle of
  // the first picture's column until the paper ends.
  int row = sheet.Height() - 1;
  while (row > 0 && sheet.At(kSide / 2, row) == ToColor32(DeviceScreen::kPaper)) --row;
  // Half a picture further down is the middle of the line, clear of the edges. Picture 3, for
  // example, is then sampled at column 3 * 40 + 20 = 140.
  row -= kSide / 2;
  for (int picture = 0; picture < kPictures; ++picture) {
    const Color32 shown = sheet.At(picture * kSide + kSide / 2, row);
    EXPECT_EQ(shown == colorOf(picture), picture < kShown) << "picture " << picture;
    const std::string named =
        fmt::format("A page's picture {} is left out: the page has more pictures than it can show",
                    server_.Address(fmt::format("/p{}", picture)));
    // A picture that is left out is named exactly once, and one that is shown not at all.
    EXPECT_EQ(std::ranges::count(log, named), picture < kShown ? 0 : 1) << named;
  }
  // Having no room is a different message from being unreadable; these pictures are all sound.
  EXPECT_THAT(log, Not(Contains(HasSubstr("cannot be read"))));
}

TEST_F(Online, APagesPicturesCostNoMoreThanTheirHeadersAndThePageAllow) {
  server_.Serve("/drawing.jpg", {std::string(AsText(OddPictures::DrawingBehindAJpegStart()))});
  server_.Serve("/boast.jpg", {std::string(AsText(OddPictures::JpegClaiming(4096, 4096)))});
  server_.Serve("/page", {"<h1>Boats</h1><img src='drawing.jpg'><div style='background:url(boast.jpg)'>x</div>"});
  OpenEmptyStage();
  // Taken after the stage is open, so that only what the page adds is counted.
  const int64_t before = OddPictures::PeakMegabytes();
  Facade::OpenWebView(server_.Address("/page"));
  // The words first, and then again once the pictures have come.
  const auto shown = [] { return Scenes::Find("Sheet")->Get<MeshRenderer>()->OwnMaterial().MainTexture(); };
  Await([&] { return shown() != nullptr; });
  const auto words = shown();
  // A different texture from the first one tells that the page was drawn again with its pictures
  // settled.
  Await([&] { return shown() != words; });
  EXPECT_FALSE(Scenes::All().GetInChildren<PageScreen>()->HasFailed());
  EXPECT_LT(OddPictures::PeakMegabytes() - before, 100);
}

TEST_F(Online, NoBadAnswerOfThePromotionServiceShowsATile) {
  // Serves one bad answer, reloads the promotion from the start and gives a tile five frames to
  // appear. The route stays as it was set, so a caller must restore a path before testing the one
  // after it.
  const auto expectError = [this](const char* path, const Answer& answer, const char* words) {
    server_.Serve(path, answer);
    LoadPromotion(PatienceFor(answer));
    Do("frames 5");
    EXPECT_THAT(Service().Error(), testing::ContainsRegex(words));
    EXPECT_THAT(Driver::Find("PromoTile"), IsEmpty());
  };
  for (const Answer& answer : kBadAnswers)
    expectError("/api/appList", answer, "Could not (download|parse) config data");
  // Well-formed JSON of over a million characters, so that its length is the only reason to refuse
  // it.
  std::string crowd = "[{}";
  while (crowd.size() < 1'000'000) crowd += ",{}";
  expectError("/api/appList", {crowd + "]"}, "Could not parse config data: it is too long");
  expectError("/api/appList", {"[null]"}, "Could not parse config data");

  // The first request has to succeed again, or the second would never be put to the test.
  server_.Serve("/api/appList", {kApps});
  expectError("/api/titleTile", {.status = 403}, "Could not download promo data");
  // No page at all, a picture from a local file, and a path that climbs out of the assets folder
  // behind an allowed beginning.
  for (const char* promo : {R"({"image_url":""})", R"({"image_url":"file:///etc/passwd","page_url":""})",
                            R"({"image_url":"","page_url":"%streamingAssetsPath%/../../secret"})"}) {
    expectError("/api/titleTile", {promo}, "Could not parse promo data");
  }

  // Asking this device for its installed apps throws, and that must end as the service's error
  // instead of breaking out into the game.
  struct Forgetful final : DeviceInfo {
    DeviceFacts Facts() const override { return {.bundleId = "com.vadezazu.kelmo"}; }
    std::string GetInstalledAppsWithPackageNames(const std::string&) const override { throw std::runtime_error("no"); }
  } const device;
  Do("pause; resume");
  Await([] { return Service().IsLoaded(); });
  EXPECT_THAT(Service().Error(), HasSubstr("which apps are installed"));
}

TEST_F(Online, AChangeOfNetworkProbesAndThenAsksTheClubOnceADay) {
  server_.Serve("/up", {"hello"});
  server_.Serve("/kelmo-feed/club-kelmo/", {"2031-02-03T04:05:06Z\n"});
  // The first site is not served and the second is, so one failed probe must not count as having
  // no connection.
  Configure({{"probe_sites", {server_.Address("/down"), server_.Address("/up")}}, {"club_site", server_.Address()}});
  OpenStartScreen();
  EXPECT_THAT(server_.Requests(), IsEmpty());
  Do("network local");
  Await([] { return GameState::GetApplicationData().LastUpdateMyKelmoTimestamp != 0; });
  // The feed's time is 22,313 days and 14,706 seconds after the start of 1970, which makes
  // 1,927,857,906; the constant moves it to the epoch that the game stores. Reading it through the
  // data manager shows that it was saved, not just held in memory.
  EXPECT_EQ(DataManager::LoadApplicationData()->LastUpdateMyKelmoTimestamp, 1'927'857'906 + Timestamp::kUnixEpoch);
  EXPECT_TRUE(ConnectionManager::HasConnection() && ConnectionManager::HasMyKelmoUpdates());
  // Requests keep their query, although the route is served without one, so the whole target has
  // to match.
  const auto feedRequests = [this] {
    return std::ranges::count(server_.Requests(), "/kelmo-feed/club-kelmo/?updated=text", &WebServer::Request::target);
  };
  EXPECT_EQ(feedRequests(), 1);

  server_.Serve("/up", {.manner = Never});
  Do("network none");
  Await([] { return !ConnectionManager::HasConnection(); });
  server_.Serve("/up", {"hello"});
  Do("network local");
  Await([] { return ConnectionManager::HasConnection(); });
  Do("wait 1");
  // The connection is back, but the club was already asked today, so no further request goes out.
  EXPECT_EQ(feedRequests(), 0);

  server_.Serve("/kelmo-feed/club-kelmo/", {"soon"});
  // Makes the last request look long past, so that the check below asks again.
  GameState::GetApplicationData().LastPingedMyKelmoTimestamp = 0;
  ConnectionManager::Instance()->CheckLastMyKelmoUpdate();
  Await([this] { return std::ranges::count(Look().log, "MyKelmo Response -> soon") > 0; });
}

TEST_F(Online, ALinkedWorldIsImportedAndABadOneLeavesNothing) {
  OpenWorld(5);
  Do("tap cell:4,1; wait 0.5; pause");
  DataManager::SaveMyKelmoWorld(Data() / "pack", 5);
  const std::string pack(AsText(*ReadFile(Data() / "pack")));

  std::vector<Answer> answers = kBadAnswers;
  // Half a pack begins like a good one, so the fault shows only while it is being read.
  answers.push_back({pack.substr(0, pack.size() / 2)});
  for (const Answer& answer : answers) {
    server_.Serve("/pack", answer);
    FollowLink(LinkTo("downloadworld", "/pack"), answer.manner == Never ? 2 : 20);
    EXPECT_EQ(Look().scene, "WorldSelect");
    EXPECT_THAT(Events(), testing::Contains(HasSubstr(R"(Content {"Successfully":"No","Type":"World"})")));
    // Just the world opened above: a failed import must not leave an empty or partial one in the
    // list.
    EXPECT_EQ(DataManager::ListWorlds().size(), 1);
  }

  server_.Serve("/pack", {pack});
  FollowLink(LinkTo("downloadworld", "/pack"));
  EXPECT_THAT(Events(), ElementsAre(R"([In App]-Downloaded MyKelmo Content {"Successfully":"Yes","Type":"World"})"));
  EXPECT_GT(Look().world, 5);
  // The imported world has to bring its saved section along, not merely an entry in the list.
  EXPECT_TRUE(DataManager::LoadSection(*Look().world, 1, {0, 0}).record);
}

TEST_F(Online, ALinkedPhotoGoesIntoTheAlbumAndTheLatestWorld) {
  OpenWorld(5);
  // One picture is too small and one too wide for its height; both lead back to the list of worlds
  // instead of into one.
  for (const Image& useless : {Image(2, 2), Image(5000, 3)}) {
    server_.Serve("/photo", {PngOf(useless)});
    FollowLink(LinkTo("downloadphoto", "/photo"));
    EXPECT_EQ(Look().scene, "WorldSelect");
  }

  server_.Serve("/photo", {PngOf(Image(64, 64))});
  FollowLink(LinkTo("downloadphoto", "/photo"));
  EXPECT_EQ(Look().world, 5);
  EXPECT_EQ(Look().mode, "PhotoPlacementMode");
  EXPECT_FALSE(std::filesystem::is_empty(Data() / "album"));
}

TEST_F(Online, ASeeThroughLinkedPhotoLiesOnWhiteInTheWorldAndInTheAlbum) {
  // Blue in the middle, and a yellow around it that is not to be seen.
  Image picture(64, 48);
  // The hidden pixels are yellow, not black or white, so a reader that merely drops the alpha
  // gives a colour that the checks for white would catch.
  for (Color32& pixel : picture.Pixels()) pixel = {255, 255, 0, 0};
  for (int y = 16; y < 32; ++y) {
    for (int x = 16; x < 48; ++x) picture.At(x, y) = {0, 0, 255, 255};
  }
  using enum OddPictures::SeeThrough;
  // Three ways in which a PNG can carry transparency, each of which has to be laid on white.
  const std::pair<const char*, Bytes> files[] = {{"palette", OddPictures::SeeThroughPng(picture, Palette)},
                                                 {"grey", OddPictures::SeeThroughPng(picture, GreyAlpha)},
                                                 {"RGBA", picture.EncodePng(Image::Channels::Rgba)}};
  OpenWorld(5);
  for (const auto& [kind, file] : files) {
    server_.Serve("/photo", {std::string(AsText(file))});
    FollowLink(LinkTo("downloadphoto", "/photo"));
    Do("wait 1");
    const Image searched =
        Scenes::Find("PhotoImage")->Get<MeshRenderer>()->SharedMaterial()->MainTexture()->ReadPixels();
    EXPECT_EQ(searched.At(0, 0), (Color32{255, 255, 255, 255})) << kind;
    // The album gains a photo in each round, so the front one must be the newest.
    const Image kept = Image::Decode(*ReadFile(Album::Photos().front())).value();
    EXPECT_EQ(kept.At(0, 0), (Color32{255, 255, 255, 255})) << kind;
    const bool grey = std::string_view(kind) == "grey";
    // The point 20,20 lies inside the opaque square, which spans 16 to 47 across and 16 to 31
    // down. The grey file cannot hold blue, so black is expected there.
    EXPECT_EQ(kept.At(20, 20), (grey ? Color32{0, 0, 0, 255} : Color32{0, 0, 255, 255})) << kind;
    Jellies::GuiManager().OnCloseButton();
  }
}

TEST_F(Online, ALargeLinkedPhotoHoldsUpNoFrameOnItsWayIntoTheWorld) {
  server_.Serve("/photo", {std::string(AsText(PhotoFromALink()))});
  OpenWorld(5);
  // The steps of FollowLink, written out because that method runs the download's frames itself,
  // before anything could be measured.
  server_.Serve("/home", {fmt::format("<a href='{}' style='display:block;height:900px'>Take this</a>",
                                      LinkTo("downloadphoto", "/photo"))});
  Configure({{"home_page", server_.Address("/home")}});
  OpenScene("Webviewer");
  Await([this] { return Do("tap px:640,300"), !Look().cover; });

  int frames = 0;
  const double longest = LongestOfButScenesBuilt(
      [this] {
        Do("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      [&] { return Look().mode == "PhotoPlacementMode" || frames++ == 20'000; });
  ASSERT_EQ(Look().mode, "PhotoPlacementMode") << "it never came";
  EXPECT_LT(longest, 0.1);
  EXPECT_EQ(Look().world, 5);
  const std::vector<std::filesystem::path> album = Album::Photos();
  ASSERT_EQ(album.size(), 1U);
  // Compares decoded pixels, so the photo must have been kept at full size and without loss. The
  // limit of 64 << 20 bytes leaves room for a large file.
  EXPECT_EQ(Image::Decode(*ReadFile(album[0], 64 << 20)), Image::Decode(PhotoFromALink()));
}

// Each once, however often it comes, and by its address without the query, which may hold a token.
TEST_F(Online, EveryRoadNamesAPictureThatItCannotUseOnce) {
  // The header claims 3.6 billion pixels.
  const std::string refused(AsText(OddPictures::JpegClaiming(60'000, 60'000)));
  server_.Serve("/refused.jpg", {refused});
  server_.Serve("/slow.png", {.manner = Never});
  server_.Serve("/api/appList", {kApps});
  server_.Serve("/api/titleTile", {Json{{"image_url", server_.Address("/refused.jpg?token=1")},
                                        {"page_url", server_.Address("/boats/")},
                                        {"promo_id", 7}}
                                       .dump()});
  // 5 MB of filler, above the 4 MB that a page's picture may have.
  server_.Serve("/heavy.png", {std::string(5 << 20, 'x')});
  // The same picture under two queries: without the query it is one address, and so it may be
  // named only once.
  server_.Serve("/page", {"<img src='refused.jpg?token=2'><img src='refused.jpg?token=3'><img src='slow.png'>"
                          "<img src='heavy.png'>"});
  std::vector<std::string> log;
  const Log::Listener listener([&](const Log::Line& line) { log.push_back(line.message); });
  const auto heard = [&](std::string_view start) {
    return std::ranges::count_if(log, [&](const std::string& line) { return line.starts_with(start); });
  };
  const std::string promotion = "The promotion's picture " + server_.Address("/refused.jpg") + " cannot be read";
  // One second, because the page's slow picture never answers and each opening has to wait for it
  // to be given up.
  LoadPromotion(1);
  Await([&] { return heard(promotion) > 0; });
  // The second opening repeats every failure, to show that the memory of what was named outlives a
  // page.
  for (int twice = 0; twice < 2; ++twice) {
    Facade::OpenWebView(server_.Address("/page"));
    Await([] { return !Scenes::All().GetInChildren<PageScreen>()->IsLoading(); });
    Do("key escape; frames 2");
  }
  OpenWorld(5);
  FollowLink(LinkTo("downloadphoto", "/refused.jpg?token=4"));

  // Each road has its own wording, so the same refused picture is named once by the promotion,
  // once by the page and once by the photo link.
  for (const std::string& whose :
       {promotion, "A page's picture " + server_.Address("/refused.jpg") + " cannot be read",
        "A page's picture " + server_.Address("/slow.png") + " cannot be read, and is left out",
        "A page's picture " + server_.Address("/heavy.png") +
            " cannot be read, and is left out: it is larger than 4 MB",
        "The photo from a link " + server_.Address("/refused.jpg") + " cannot be read"}) {
    EXPECT_EQ(heard(whose), 1) << whose;
  }
  EXPECT_THAT(log, Not(Contains(HasSubstr("token"))));
}

TEST_F(Online, OddLinksAreIgnoredAndClosingGoesBackToTheCamera) {
  server_.Serve("/slow", {.manner = Never});
  Configure({{"club_site", server_.Address()}, {"http_timeout_seconds", 1}});
  OpenWorld(5);
  Scenes::All().GetInChildren<MyKelmoButton>()->PerformAction();
  Do("until Webviewer");
  const std::string link = LinkTo("downloadworld", "/slow");
  // A field too many, a capital in the scheme, an unknown action, and a character that Base64 does
  // not have. They are posted straight to the receiver, without a page to tap.
  for (const std::string& odd : {link + ";", "V" + link.substr(1), LinkTo("download", "/slow"), link + "!"}) {
    Scenes::PostMessage("VimoGrowTool", "OnWebViewCustomLink", odd);
  }
  Do("frames 2");
  EXPECT_FALSE(WebviewState::HasInterceptedUrl);

  // The second link, which would fail at once, comes during the first one's download.
  for (const std::string& next : {link, "vimokelmo://;downloadphoto;" + Base64("file:///etc/passwd")}) {
    Scenes::PostMessage("VimoGrowTool", "OnWebViewCustomLink", next);
  }
  // Closes the page while the first download is still waiting for its answer.
  Do("frames 1; key escape");
  Await([] { return Scenes::ActiveName() == "Game"; });
  // Nobody listens any more.
  Scenes::PostMessage("VimoGrowTool", "OnWebViewCustomLink", link);
  Scenes::PostMessage("VimoGrowTool", "InvokeOnWebViewDidDisappear");
  Do("wait 1");
  // A single failure is reported, for the world: the photo link that came during the download was
  // dropped, and so was the link posted after closing.
  EXPECT_THAT(Events(), ElementsAre(HasSubstr(R"({"Successfully":"No","Type":"World"})")));
  EXPECT_EQ(Look().world, 5);
  EXPECT_EQ(Look().mode, "PhotoCaptureMode");
}

}  // namespace
}  // namespace kelmo
