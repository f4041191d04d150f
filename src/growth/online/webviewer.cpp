/*
 * Opens the web page left in WebviewState and picks the next scene once the page closes. The
 * opener fills that static state before Setup reads it. While the page shows, its links go to
 * UrlInterceptHandler. On closing, the player is sent back unless HasInterceptedUrl says a link is
 * being followed, and then the scene waits for a call to GoBack or GotoGame.
 */
#include "growth/online/webviewer.h"

#include "engine/io/config.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/game_state.h"
#include "growth/online/url_intercept_handler.h"
#include "growth/tools/controller.h"
#include "growth/tools/facade.h"
#include "sharing/menus/loading.h"
#include "sharing/menus/world_select.h"
#include "world/camera/fade_quad.h"

namespace kelmo {

namespace Facade = VimoGrowTool::Facade;

void WebviewState::PrepareWebview(WebviewOpenedLocation location, std::string url, int64_t worldId) {
  OpenedLocation = location;
  UrlToLoad = std::move(url);
  StartedFromWorldId = worldId;
  HasInterceptedUrl = false;
}

void WebviewState::Reset() {
  OpenedLocation = WebviewOpenedLocation::StartScreen;
  UrlToLoad.reset();
  StartedFromWorldId = 0;
  HasInterceptedUrl = false;
}

void Webviewer::Init() {
  AddSubComponent(touchInputSystem_);
  AddSubComponent(simplyAudio_);
}

void Webviewer::Setup() {
  WebviewState::HasInterceptedUrl = false;
  Facade::OpenWebView(WebviewState::UrlToLoad.value_or(Config::GetString("home_page")));
  Facade::Events().OnWebNavigation.Subscribe(*this, [this](std::string_view link) {
    if (!leaving_) UrlInterceptHandler::HandleUrlIntercept(link);
  });
  Facade::Events().OnWebViewDidDisappear.Subscribe(*this, [this] { WebviewClosed(); });
}

void Webviewer::WebviewClosed() {
  Facade::Events().OnWebNavigation.Unsubscribe(*this);
  Facade::Events().OnWebViewDidDisappear.Unsubscribe(*this);
  if (!WebviewState::HasInterceptedUrl) GoBack();
  FadeQuad::Instance()->FadeInLoading(true);
}

void Webviewer::GoBack() {
  if (leaving_) return;
  if (WebviewState::OpenedLocation == WebviewOpenedLocation::CameraMode) {
    GameState::PrepareLoadWorldInCameraState(WebviewState::StartedFromWorldId);
    // GotoGame sets leaving_ itself. Were the flag set before this call, GotoGame would return
    // without loading, so it is set below for the other way out.
    return GotoGame();
  }
  leaving_ = true;
  WorldSelect::FromWorld = WebviewState::OpenedLocation == WebviewOpenedLocation::WorldSelect;
  Scenes::Load("WorldSelect");
}

void Webviewer::GotoGame() {
  // The exchange tests and sets in one step, so a second call starts no second load.
  if (!std::exchange(leaving_, true)) StartRoutine(loadingAnimation->LoadGameUnseen());
}

}  // namespace kelmo
