#pragma once

#include <filesystem>
#include <string_view>

#include "platform/desktop/album.h"
#include "platform/desktop/desktop_bridge.h"
#include "platform/desktop/desktop_device_info.h"
#include "platform/desktop/local_analytics.h"

namespace kelmo {

// The one place where the game, its content and the device are put together, on an engine that is already running.
class Application {
 public:
  static constexpr std::string_view kFirstScene = "Intro";
  static constexpr std::string_view kAlbumName = "Vimo Kelmo";

  // Throws UnwritableFolder where the worlds or the application data cannot be saved.
  explicit Application(const std::filesystem::path& configFile);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // The scene begins with the next frame. Throws if there is none of that name.
  static void Start(std::string_view scene = kFirstScene);

 private:
  DeviceLayer& deviceLayer_;
  DesktopDeviceInfo deviceInfo_;
  LocalAnalytics analytics_;
  DesktopBridge bridge_{deviceLayer_};
  Album album_{deviceLayer_};
};

}  // namespace kelmo
