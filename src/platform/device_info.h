#pragma once

#include <cstdint>
#include <string>

#include "platform/device_service.h"

namespace kelmo {

// What the device says about itself and about this installation.
struct DeviceFacts {
  std::string vendorId;
  std::string bundleId;
  std::string displayName;
  std::string storeName;  // The package of the shop that installed it, if one did.
  std::string versionName;
  int versionCode = 0;
  std::string language;  // A bare code such as "pt".
  std::string country;
  std::string timeZone;
  int osVersion = 0;
  int64_t totalMemory = 0;
  int64_t availableMemory = 0;
  bool isLowMemory = false;
  std::string architecture;
  std::string board;
  std::string manufacturer;
  std::string brand;
  std::string deviceModel;
  std::string deviceName;
  bool hasAccelerometer = false;
  bool hasGyroscope = false;
  bool hasLocationService = false;
  bool hasVibration = false;
  bool hasCamera = false;
  bool hasFrontCamera = false;
  bool hasRearCamera = false;
};

class DeviceInfo : public DeviceService<DeviceInfo> {
 public:
  virtual DeviceFacts Facts() const = 0;

  // Takes a JSON array of apps and gives it back with "installed" filled in.
  virtual std::string GetInstalledAppsWithPackageNames(const std::string& appsJson) const = 0;
};

}  // namespace kelmo
