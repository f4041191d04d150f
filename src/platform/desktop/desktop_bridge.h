/*
 * Declares the bridge whose calls all end in the device layer: it keeps no state of its own beyond
 * the reference to that layer.
 */
#pragma once

#include "platform/native_bridge.h"

namespace kelmo {

class DeviceLayer;

// Answers the growth tools with the device layer's tiles and screens.
class DesktopBridge final : public NativeBridge {
 public:
  explicit DesktopBridge(DeviceLayer& layer) : layer_(layer) {}

  void OpenWebView(const std::string& address, const WebViewStyle& style) override;
  void ShowSettings(const SettingsScreen& screen) override;
  void ToggleGuiEnabled(bool enabled) override;
  void ToggleSettings(bool shown) override;
  void ToggleGrownups(bool shown) override;
  void TogglePromo(bool shown, const std::string& imageAddress) override;
  void PlayIntroMovie(const std::string& fileName) override;
  void PlayMovieAsView(const Movie& movie) override;

 private:
  // Borrowed, not owned: the layer has to outlive the bridge, since every call goes through it.
  DeviceLayer& layer_;
};

}  // namespace kelmo
