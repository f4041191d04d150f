/*
 * Writes analytics calls to a local log, one line per call. The overrides format their arguments
 * and pass them to Append, which rotates, trims and writes; tracked events are then also announced
 * through EventTracked, after their line has been handed to the log.
 */
#include "platform/desktop/local_analytics.h"

#include <fmt/format.h>

#include <iostream>

#include "engine/io/files.h"

namespace kelmo {
namespace {

constexpr size_t kLongestLine = 2000;

}  // namespace

// It fails in silence: nothing depends on this log, and it is where failures are written.
void LocalAnalytics::Append(std::string_view kind, std::string text) const {
  const std::filesystem::path& folder = Folders::Current().data;
  const std::filesystem::path file = folder / "events.log";
  std::error_code error;
  // On failure file_size returns the largest possible number, so without the `!error` test a
  // missing log would count as too big. Any earlier "events.old.log" is replaced, which keeps two
  // files at most.
  if (std::filesystem::file_size(file, error) > kMostBytes && !error) {
    std::filesystem::rename(file, folder / "events.old.log", error);
  }
  text.resize(std::min(text.size(), kLongestLine));
  // Keeps a crash text of several lines on one line of the log.
  std::ranges::replace(text, '\n', ' ');
  AppendToFile(file, fmt::format("{}: {}\n", kind, text));
  if (debugging_) std::cerr << kind << ": " << text << '\n';
}

void LocalAnalytics::TrackEventWithProperties(const std::string& name, const std::string& json) {
  Append("event", json.empty() ? name : name + " " + json);
  EventTracked(name, json);
}

void LocalAnalytics::SetDistinctId(const std::string& id) {
  distinctId_ = id;
  Append("installation", id);
}

void LocalAnalytics::RegisterSuperProperties(const std::string& json) { Append("device", json); }

void LocalAnalytics::TrackAdjustEvent(const std::string& token) { Append("attribution", token); }

void LocalAnalytics::TrackAdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency) {
  Append("purchase", fmt::format("{} {} {}", token, revenue, currency));
}

void LocalAnalytics::SendDetailsToCrashLytics(const std::string& text) { Append("crash", text); }

}  // namespace kelmo
