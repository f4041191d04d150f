/*
 * Tracks whether a probe site answers and whether the club's feed has news. Each Tick collects
 * finished probes, updates the connection flag and then looks for a network change, which starts a
 * new round of probes. When the flag goes from false to true, a routine asks the feed for its
 * date, saves it and compares it with the last viewing. The results sit in one file-wide record
 * that the static methods read.
 */
#include "growth/online/connection_manager.h"

#include <ctime>

#include "engine/io/config.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/io/network.h"
#include "framework/persistence/game_state.h"
#include "framework/values/timestamp.h"

namespace kelmo {
namespace {

constexpr const char* URL_PING_END = "?updated=text";
constexpr float CONNECTION_TEST_TIMEOUT = 10;
constexpr float CONNECTION_TEST_COOLDOWN = 10;
constexpr int64_t kSecondsBetweenPings = int64_t{24} * 60 * 60;
constexpr size_t kLargestProbePage = 4 << 20;
constexpr size_t kLongestFeedAnswer = 1000;

struct Knowledge {
  std::vector<HttpRequest> probes;  // Those without a result yet.
  bool siteReached = false;
  bool hasConnection = false;
  bool hasUpdates = false;
  // Lies one cool-down in the past, so the first test need not wait for one.
  float connectionTestStartTime = -CONNECTION_TEST_COOLDOWN;
  Network::Reachability previousReachability = Network::Reachability::None;
} known;

float SinceProbesBegan() { return Time::Now() - known.connectionTestStartTime; }

// Drops each finished probe, failed or not. One without an error is enough to count as reached.
void CollectProbes() {
  std::erase_if(known.probes, [](HttpRequest& probe) {
    if (!probe.Poll()) return false;
    known.siteReached = known.siteReached || probe.Result().error.empty();
    return true;
  });
}

Routine CheckMyKelmoLastUpdate() {
  const std::string feed = ConnectionManager::MyKelmoUrl();
  const int64_t lastPing = GameState::GetApplicationData().LastPingedMyKelmoTimestamp;
  // A ping exactly 86400 seconds old still blocks the next one.
  if (feed.empty() || lastPing >= Timestamp::Now() - kSecondsBetweenPings) co_return;
  // Noted before the request goes out, so a failed or unreadable answer also uses up the day's
  // attempt.
  GameState::SetLastPingedMyKelmo();

  HttpRequest request(feed + URL_PING_END, kLongestFeedAnswer);
  co_await request.Finish();
  if (!request.Result().error.empty()) co_return Log::Info("{}", request.Result().error);

  const std::string answer(AsText(request.Result().body));
  if (const std::optional<int64_t> updated = ParseFeedDate(answer)) {
    ConnectionManager::UpdateHasMyKelmoUpdates(updated);
    GameState::SetLastUpdatedMyKelmo(*updated);
  } else {
    Log::Error("Could not parse response from MyKelmo: {}{} as a valid date", feed, URL_PING_END);
    Log::Error("MyKelmo Response -> {}", answer);
  }
}

}  // namespace

std::string ConnectionManager::MyKelmoUrl() {
  const std::string site = Config::GetString("club_site");
  return site.empty() ? "" : site + "/kelmo-feed/club-kelmo/";
}

bool ConnectionManager::HasConnection() { return known.hasConnection; }

bool ConnectionManager::HasMyKelmoUpdates() { return known.hasUpdates; }

// The flag is cleared along with the saved time, because HasMyKelmoUpdates reads only the flag.
void ConnectionManager::SetHasSeenMyKelmo() {
  GameState::SetLastViewedMyKelmo();
  known.hasUpdates = false;
}

void ConnectionManager::UpdateHasMyKelmoUpdates(std::optional<int64_t> updated, std::optional<int64_t> viewed) {
  const ApplicationData& saved = GameState::GetApplicationData();
  // Equal times count as news.
  known.hasUpdates =
      updated.value_or(saved.LastUpdateMyKelmoTimestamp) >= viewed.value_or(saved.LastViewedMyKelmoTimestamp);
}

void ConnectionManager::CheckLastMyKelmoUpdate() { StartRoutine(CheckMyKelmoLastUpdate()); }

void ConnectionManager::Setup() {
  UpdateHasMyKelmoUpdates();
  known.previousReachability = Network::CurrentReachability();
}

void ConnectionManager::Tick() {
  CollectProbes();
  // The exchange returns the old flag, so the feed is asked only when the connection is gained,
  // not on every tick while it lasts.
  if (known.siteReached && !std::exchange(known.hasConnection, true)) CheckLastMyKelmoUpdate();
  // Failure is declared once no probe is left or 10 seconds have passed. Probes that are still
  // running stay in the list, so a late answer can bring the connection back.
  const bool mayStillAnswer = !known.probes.empty() && SinceProbesBegan() <= CONNECTION_TEST_TIMEOUT;
  if (!known.siteReached && !mayStillAnswer) known.hasConnection = false;
  CheckReachability();
}

void ConnectionManager::CheckReachability() {
  // Checks are at least 31 frames apart, since a difference of 30 still returns.
  if (Time::FrameCount() - lastReachabilityCheckFrame_ <= REACHABILITY_CHECK_FRAME_INTERVAL) return;
  lastReachabilityCheckFrame_ = Time::FrameCount();
  // A change during the cool-down is not noted, so a later check still sees it.
  const Network::Reachability reachability = Network::CurrentReachability();
  if (reachability == known.previousReachability || SinceProbesBegan() <= CONNECTION_TEST_COOLDOWN) return;

  known.previousReachability = reachability;
  known.connectionTestStartTime = Time::Now();
  // hasConnection is left alone here, so the old answer stands until this round succeeds or fails.
  known.siteReached = false;
  for (const std::string& site : Config::GetStrings("probe_sites")) known.probes.emplace_back(site, kLargestProbePage);
}

std::optional<int64_t> ParseFeedDate(const std::string& text) {
  // The bare date comes last: it would also match the start of a longer ISO text, and the time
  // left over would then be refused as a zone. The leading space in each format skips any white
  // space.
  for (const char* format : {" %Y-%m-%dT%T", " %Y-%m-%d %T", " %a, %d %b %Y %T", " %Y-%m-%d"}) {
    // A fresh value for each format keeps fields from a failed attempt out of the next. The -1
    // lets mktime work out daylight saving itself.
    std::tm date{.tm_isdst = -1};
    const char* end = strptime(text.c_str(), format, &date);
    if (!end) continue;

    std::string_view zone = end;
    // Drops fractions of a second, so ".250Z" becomes "Z". When only digits follow, the search
    // finds nothing and min limits the cut to the whole rest.
    if (zone.starts_with('.')) zone.remove_prefix(std::min(zone.find_first_not_of("0123456789", 1), zone.size()));
    zone = zone.substr(0, zone.find_last_not_of(" \t\r\n") + 1);
    if (zone.empty()) return std::mktime(&date) + Timestamp::kUnixEpoch;

    std::tm offset{};
    const bool isUniversal = zone == " GMT" || zone == " UTC";
    // The zone must be read up to the end of the trimmed text, or the date is refused. GMT and UTC
    // skip this and keep an offset of zero.
    if (!isUniversal && strptime(zone.data(), " %z", &offset) != zone.data() + zone.size()) return std::nullopt;
    // The offset is subtracted to reach UTC: 12:00 at +02:00 has an offset of 7200 seconds and
    // becomes 10:00.
    return timegm(&date) - offset.tm_gmtoff + Timestamp::kUnixEpoch;
  }
  return std::nullopt;
}

// With a limit of 5, the first five starts find 0 to 4, add one and leave the object active. The
// sixth finds 5 and switches it off without counting further. Components with the same CounterName
// share one count.
void ActivationCountLimiter::OnStart() {
  if (CounterName.empty()) return;
  if (GameState::GetCounterValue(CounterName) < ActivationLimit) return GameState::IncrementCounter(CounterName);
  Object().SetActive(false);
}

}  // namespace kelmo
