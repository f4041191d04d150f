#pragma once

#include <optional>
#include <string>

#include "framework/lifecycle/root.h"
#include "interface/touch/touch_input_system.h"
#include "world/audio/simply_audio.h"

namespace kelmo {

class LoadingAnimation;

enum class WebviewOpenedLocation { StartScreen, WorldSelect, CameraMode };

// What the scene that opens the web view hands over to it.
struct WebviewState {
  static void PrepareWebview(WebviewOpenedLocation location, std::string url, int64_t worldId);
  static void Reset();  // As a game starts: nothing handed over.

  static inline WebviewOpenedLocation OpenedLocation = WebviewOpenedLocation::StartScreen;
  static inline std::optional<std::string> UrlToLoad;  // Unset opens the home page.
  static inline int64_t StartedFromWorldId = 0;
  static inline bool HasInterceptedUrl = false;  // A link is being followed, and its outcome decides where to go.
};

// The root of the scene that shows the club's pages, and waits while what they link to is fetched.
class Webviewer final : public RootBehaviour<Webviewer> {
 public:
  static SimplyAudio& Audio() { return Instance()->simplyAudio_; }

  // Whichever is called first holds.
  void GoBack();
  void GotoGame();

  const LoadingAnimation* loadingAnimation = nullptr;

 private:
  void Init() override;
  void Setup() override;
  void WebviewClosed();

  TouchInputSystem touchInputSystem_;
  SimplyAudio simplyAudio_;
  bool leaving_ = false;
};

}  // namespace kelmo
