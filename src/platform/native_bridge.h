#pragma once

#include <string>

#include "engine/math/color.h"
#include "platform/device_service.h"

namespace kelmo {

// The screens that the device shows for the grown-ups. It answers by messages to the object named kListener; each
// will-appear is followed by its did-disappear, whatever goes wrong.
class NativeBridge : public DeviceService<NativeBridge> {
 public:
  static constexpr const char* kListener = "VimoGrowTool";

  struct WebViewStyle {
    const char* willAppearMessage;
    const char* didDisappearMessage;
    bool reportsGameLinks;
    bool isForParents;
    bool hasCloseButton;
  };

  struct SettingsScreen {
    std::string settingsJson;
    std::string version;
    std::string promoMode;
    std::string analyticsMode;
    std::string sdk;
    std::string parentsPage;
  };

  enum class VideoAspectMode { AspectFit = 1, AspectFill, Fill };

  struct Movie {
    std::string path;
    Color backgroundColor = kBlack;
    float startTime = 0;
    VideoAspectMode aspect = VideoAspectMode::AspectFit;
    bool isStreamingAsset = true;
    bool closeButton = false;
    bool closeOnTouch = true;
    bool closeOnFinish = true;
    bool showMediaControls = false;
  };

  // An address is http(s), or a path among the assets.
  virtual void OpenWebView(const std::string& address, const WebViewStyle& style) = 0;

  // Closing it is a pause and a resume, which is when the game reads the preferences again.
  virtual void ShowSettings(const SettingsScreen& screen) = 0;

  virtual void ToggleGuiEnabled(bool enabled) = 0;
  virtual void ToggleSettings(bool shown) = 0;
  virtual void ToggleGrownups(bool shown) = 0;
  virtual void TogglePromo(bool shown, const std::string& imageAddress) = 0;

  virtual void PlayIntroMovie(const std::string& fileName) = 0;
  virtual void PlayMovieAsView(const Movie& movie) = 0;
};

}  // namespace kelmo
