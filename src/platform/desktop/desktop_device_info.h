#pragma once

#include "platform/device_info.h"

namespace kelmo {

// A Linux machine, as the kernel and the environment describe it.
class DesktopDeviceInfo final : public DeviceInfo {
 public:
  DeviceFacts Facts() const override;

  // A desktop has no list of apps to look in, so the list comes back as it went.
  std::string GetInstalledAppsWithPackageNames(const std::string& appsJson) const override { return appsJson; }
};

}  // namespace kelmo
