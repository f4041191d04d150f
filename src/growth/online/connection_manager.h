#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Guesses whether the internet can be reached, by asking a few sites whenever the device's network changes, and then
// asks the club's feed for news, once a day at most. What it knows outlives the scenes. With no addresses set it
// asks nobody.
class ConnectionManager final : public SingleMasterBehaviour<ConnectionManager> {
 public:
  static std::string MyKelmoUrl();  // Empty when no site is set.

  static bool HasConnection();
  static bool HasMyKelmoUpdates();
  static void SetHasSeenMyKelmo();

  // A date that is not given is the saved one.
  static void UpdateHasMyKelmoUpdates(std::optional<int64_t> updated = {}, std::optional<int64_t> viewed = {});

  void CheckLastMyKelmoUpdate();

 private:
  static constexpr int REACHABILITY_CHECK_FRAME_INTERVAL = 30;

  void Setup() override;
  void Tick() override;
  void CheckReachability();

  int lastReachabilityCheckFrame_ = -REACHABILITY_CHECK_FRAME_INTERVAL;
};

// The timestamp of a date in the form of ISO 8601 or RFC 1123. One without a zone is in local time.
std::optional<int64_t> ParseFeedDate(const std::string& text);

// Keeps its object active for the first few starts only.
class ActivationCountLimiter final : public Component {
 public:
  std::string CounterName;  // Empty counts nothing.
  int ActivationLimit = 5;

 private:
  void OnStart() override;
};

}  // namespace kelmo
