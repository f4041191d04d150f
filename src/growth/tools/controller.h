#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "growth/tools/android_settings.h"
#include "growth/tools/dictionary.h"

namespace kelmo::VimoGrowTool {

class Analytics;
class Native;
class Promo;
class Service;

enum class ControllerState { Unknown, Starting, Started, Visible, SansPromoVisible, Hidden };

struct ControllerEvents {
  Event<> OnPromoWebViewWillAppear;
  Event<> OnPromoWebViewDidDisappear;
  Event<> OnParentsWebViewWillAppear;
  Event<> OnParentsWebViewDidDisappear;
  Event<> OnWebViewDidAppear;  // These two come with every style of web view.
  Event<> OnWebViewDidDisappear;
  Event<> OnVideoDidAppear;
  Event<> OnVideoDidDisappear;
  Event<> OnCloseButtonClicked;
  Event<std::string_view> OnWebNavigation;
  Event<std::string_view> DeferOpenWebView;
};

// The root of the growth tools, which outlives every scene. It decides which tiles show, hears the device's
// messages, and turns the game's sound down for pages and movies. The game talks to the Facade instead.
class Controller final : public Component {
 public:
  Controller();
  ~Controller() override;

  // Built at the first call; null once the program is ending.
  static Controller* Instance();

  void OnApplicationStart();
  void ShowGUI(bool hidePromo);
  void HideGUI();

  ControllerState State() const { return state_; }
  bool IsVideoPlaying() const { return isVideoPlaying_; }
  const VimoPlatform::ProductInfo* ProductInfo();
  const AndroidSettings& RegisteredSettings() const { return settings_; }
  const Dictionary& DeviceInfo();  // As it was at the first call.

  VimoGrowTool::Analytics& Analytics() const { return *analytics_; }
  VimoGrowTool::Native& Native() const { return *native_; }
  VimoGrowTool::Service& Service() const { return *service_; }

  ControllerEvents events;

 private:
  void BuildChildren();
  void OnApplicationPause(bool paused) override;
  bool OnMessage(std::string_view method, std::string_view text) override;

  bool IsShown() const { return state_ == ControllerState::Visible || state_ == ControllerState::SansPromoVisible; }
  bool SettingsEnabled();
  bool ParentsEnabled();
  bool PromoEnabled();
  bool IsExpired() const;

  void SendEventAppStarted();
  void ReloadPromoContent(bool forceReload);
  void ReloadParentsContent();
  void ReloadSettingsContent();
  void TurnPromoContentOn();
  void OnResume();

  void OnSettingsTap();
  void OnParentsTap();
  void OnPromoTap();
  void OpenBehindGate(const char* context, std::function<void()> open);

  void OnWebViewWillAppear();
  void OnWebViewDidDisappear();
  void OnPromoWebViewWillAppear();
  void OnPromoWebViewDidDisappear(std::string_view data);
  void OnParentsWebViewWillAppear();
  void OnParentsWebViewDidDisappear(std::string_view data);
  void OnVideoWillAppear();
  void OnVideoDidDisappear();
  void OnParentsDeferred();
  void OnCloseButtonClicked();

  VimoGrowTool::Analytics* analytics_ = nullptr;
  VimoGrowTool::Native* native_ = nullptr;
  VimoGrowTool::Service* service_ = nullptr;
  Promo* promo_ = nullptr;
  const VimoPlatform::ProductInfo* productInfo_ = nullptr;
  AndroidSettings settings_;
  std::unique_ptr<Dictionary> deviceInfo_;
  ControllerState state_ = ControllerState::Unknown;
  bool isVideoPlaying_ = false;
  bool shouldReloadPromoAfterWebViewClose_ = false;
  bool shouldReloadParentsAfterWebViewClose_ = false;
};

}  // namespace kelmo::VimoGrowTool
