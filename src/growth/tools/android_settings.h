#pragma once

#include <string>
#include <variant>
#include <vector>

#include "growth/platform/product_info.h"

namespace kelmo::VimoGrowTool {

// The switches that the device's settings screen is to show, in order.
class AndroidSettings {
 public:
  // The screen reads these numbers, which are not the product's.
  enum class SettingType { Unknown, Toggle, String, ToggleAlert };

  struct Setting {
    std::string Name;
    SettingType Type = SettingType::Unknown;
    std::variant<bool, std::string> DefaultValue;
  };

  // One of the same name is replaced in its place.
  void RegisterSetting(Setting setting);

  // The product's settings, but for those of features that it does not have.
  void RegisterSettings(const VimoPlatform::ProductInfo& product);

  bool IsEmpty() const { return settings_.empty(); }
  std::string GetSettingsString() const;

 private:
  std::vector<Setting> settings_;
};

}  // namespace kelmo::VimoGrowTool
