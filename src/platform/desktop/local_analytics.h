#pragma once

#include "engine/scene/event.h"
#include "platform/analytics_manager.h"

namespace kelmo {

// Ends every event and crash detail in "events.log", in the data folder. Nothing is sent anywhere.
class LocalAnalytics : public AnalyticsManager {
 public:
  // When the log passes this it becomes "events.old.log", and a new one begins.
  static constexpr size_t kMostBytes = 64 << 10;

  // With the event's name and its properties, which are empty or a JSON object.
  static inline Event<const std::string&, const std::string&> EventTracked;

  void TrackEvent(const std::string& name) override { TrackEventWithProperties(name, ""); }
  void TrackEventWithProperties(const std::string& name, const std::string& json) override;
  void SetDistinctId(const std::string& id) override;
  std::string GetDistinctId() const override { return distinctId_; }
  void RegisterSuperProperties(const std::string& json) override;
  void TrackAdjustEvent(const std::string& token) override;
  void TrackAdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency) override;
  void SendDetailsToCrashLytics(const std::string& text) override;
  std::string GetRemoteConfigs() const override { return "{}"; }
  void SetDebugging(bool enabled) override { debugging_ = enabled; }
  bool IsDebuggingEnabled() const override { return debugging_; }

 private:
  void Append(std::string_view kind, std::string text) const;

  std::string distinctId_;
  bool debugging_ = false;  // Each line goes to standard error as well.
};

}  // namespace kelmo
