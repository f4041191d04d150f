#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "growth/platform/product_info.h"
#include "growth/tools/dictionary.h"

namespace kelmo::VimoGrowTool {

class Service;

// Passes events on to the device, if the product has analytics, after telling it once who is sending them.
class Analytics final : public Component {
 public:
  explicit Analytics(const Service& service);
  ~Analytics() override;

  void TrackEvent(const std::string& eventName);
  void TrackEvent(const std::string& eventName, const Dictionary& eventInfo);

  // No device times events, so this does no more than any first event does.
  void TimeEvent(const std::string& eventName);

  bool IsAppInstalled(const std::string& bundleId) const;

  static VimoPlatform::AnalyticsMode Options();
  static std::optional<std::string> MixpanelToken();

 private:
  // Answers whether analytics are on.
  bool EnsureConfigured();
  Routine ConfigureMixpanelAsync();
  void RegisterMixpanelProperties();

  const Service& service_;
  std::unique_ptr<Dictionary> mixpanelProps_;  // Null until the first event.
};

}  // namespace kelmo::VimoGrowTool
