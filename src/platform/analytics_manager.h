#pragma once

#include <string>

#include "platform/device_service.h"

namespace kelmo {

// Where events, attribution and crash details end up, and where remote settings come from. JSON is compact.
class AnalyticsManager : public DeviceService<AnalyticsManager> {
 public:
  virtual void TrackEvent(const std::string& name) = 0;
  virtual void TrackEventWithProperties(const std::string& name, const std::string& json) = 0;
  virtual void SetDistinctId(const std::string& id) = 0;
  virtual std::string GetDistinctId() const = 0;
  virtual void RegisterSuperProperties(const std::string& json) = 0;
  virtual void TrackAdjustEvent(const std::string& token) = 0;
  virtual void TrackAdjustPurchaseEvent(const std::string& token, double revenue, const std::string& currency) = 0;

  // It is called from within the log, so it must not write to it.
  virtual void SendDetailsToCrashLytics(const std::string& text) = 0;

  virtual std::string GetRemoteConfigs() const = 0;

  // While this is on, the device shows a developer what it is given.
  virtual void SetDebugging(bool enabled) = 0;
  virtual bool IsDebuggingEnabled() const = 0;
};

}  // namespace kelmo
