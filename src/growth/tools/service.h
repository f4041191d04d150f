#pragma once

#include "engine/io/http.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "growth/tools/service_data.h"

namespace kelmo::VimoGrowTool {

enum class ServiceState { Unknown, Loading, Complete, Error };

// The host of the Local mode: a tester's own, kept among the preferences, or else the staging one.
namespace ServiceDebug {

std::string BaseUrl();
void SetBaseUrl(std::string_view url);

}  // namespace ServiceDebug

// The client of the promotion service: it fetches the list of apps, and then the one promotion to show. With no
// host set it sends nothing and ends in Error.
class Service final : public Component {
 public:
  static constexpr const char* CompanyNameVadeZazu = "Vimo Savo";

  void Load();  // Only when new or cleared.
  void Clear();

  ServiceState State() const { return state_; }
  bool IsLoaded() const { return state_ == ServiceState::Complete || state_ == ServiceState::Error; }
  const std::string& Error() const { return error_; }
  float Timestamp() const { return timestamp_; }  // The real time at which it completed; otherwise 0.
  const std::optional<ServiceConfigData>& ConfigData() const { return configData_; }
  const std::optional<ServicePromoData>& PromoData() const { return promoData_; }

  Event<> OnComplete;
  Event<> OnError;

 private:
  Routine LoadAsync();
  Routine LoadConfigDataAsync(std::string url);
  Routine LoadPromoDataAsync(std::string url);
  void Fail(std::string error);

  ServiceState state_ = ServiceState::Unknown;
  std::string error_;
  float timestamp_ = 0;
  std::optional<ServiceConfigData> configData_;
  std::optional<ServicePromoData> promoData_;
};

}  // namespace kelmo::VimoGrowTool
