/*
 * Builds one controller, kept across scenes, and drives the settings, parents and promotion tiles
 * from its state_. OnApplicationStart does its work once and sets up a chain: the service loads,
 * its completion loads the promotion, and that completion calls TurnPromoContentOn. ShowGUI and
 * HideGUI set state_ first, because the Reload methods read it to choose between on and off. The
 * device's reports come in by name through OnMessage, whose handlers raise events, fade the sound
 * and record which pages are open.
 */
#include "growth/tools/controller.h"

#include <nlohmann/json.hpp>

#include "engine/io/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/sound/audio_source.h"
#include "growth/parental_gate/parental_lock.h"
#include "growth/tools/analytics.h"
#include "growth/tools/native.h"
#include "growth/tools/service.h"
#include "growth/tools/tiles.h"

namespace kelmo::VimoGrowTool {
namespace {

namespace Names = VimoPlatform::MixpanelConstants;

constexpr const char* kNumberOfLaunchesKey = "numberOfLaunches";
constexpr float kPromoLifetime = 120;

Handle<Controller> instance;

// Fades do not stop each other. The later one ends last, so it has the last word.
Routine FadeMasterVolume(float from, float to) {
  // Twenty steps of 0.05 seconds make a fade of about one second. Counting starts at 1, so the
  // last step lands on the target: from 1 to 0, step 5 sets Lerp(1, 0, 0.25), which is 0.75.
  constexpr int kSteps = 20;
  constexpr float kStepSeconds = 0.05f;
  co_await NextFrame();
  for (int step = 1; step <= kSteps; ++step) {
    Audio::SetMasterVolume(Lerp(from, to, static_cast<float>(step) / kSteps));
    co_await Seconds(kStepSeconds);
  }
}

}  // namespace

// Defined here and not in the header, which knows Dictionary only by a forward declaration: the
// unique_ptr to it needs the complete type wherever it may be destroyed.
Controller::Controller() = default;

Controller::~Controller() = default;

Controller* Controller::Instance() {
  if (Scenes::IsQuitting()) return nullptr;
  if (!instance) {
    SceneObject& object = SceneObject::Create(NativeBridge::kListener);
    object.KeepAcrossScenes();
    // Set before BuildChildren, so that a child that calls Instance() while it is being built
    // finds this controller and does not start a second one.
    instance = &object.Add<Controller>();
    instance->BuildChildren();
  }
  return instance;
}

void Controller::BuildChildren() {
  for (const char* name : {"Analytics", "Lock", "Parents", "Promo", "Native", "Service", "Settings"}) {
    Object().AddChild(name);
  }
  // The service comes first because Analytics and Promo each take a reference to it.
  service_ = &Object().Part("Service").Add<VimoGrowTool::Service>();
  analytics_ = &Object().Part("Analytics").Add<VimoGrowTool::Analytics>(*service_);
  promo_ = &Object().Part("Promo").Add<Promo>(*service_);
  native_ = &Object().Part("Native").Add<VimoGrowTool::Native>();
  Object().Part("Parents").Add<Parents>();
  Object().Part("Settings").Add<Settings>();
}

const VimoPlatform::ProductInfo* Controller::ProductInfo() {
  // A product that was found is kept; after a failed lookup the next call tries again. One without
  // an Android part counts as no product, which is why SettingsEnabled can read Android without
  // checking it.
  if (!productInfo_) productInfo_ = Native::LookUpProduct();
  return productInfo_ && productInfo_->Android ? productInfo_ : nullptr;
}

const Dictionary& Controller::DeviceInfo() {
  if (!deviceInfo_) deviceInfo_ = std::make_unique<Dictionary>(Native::Describe());
  return *deviceInfo_;
}

bool Controller::SettingsEnabled() { return ProductInfo() && ProductInfo()->Android->SettingsEnabled; }

bool Controller::ParentsEnabled() {
  return ProductInfo() && ProductInfo()->ParentsEnabled && Parents::ForParentsEnabled();
}

bool Controller::PromoEnabled() { return ProductInfo() && ProductInfo()->PromoEnabled; }

// The limit itself still counts as fresh: with a timestamp of 30, the promotion expires just after
// 150.
bool Controller::IsExpired() const { return Time::RealSinceStartup() - service_->Timestamp() > kPromoLifetime; }

void Controller::OnApplicationStart() {
  // ShowGUI comes through here each time, so later calls must stop at this line. A second run
  // would count another launch and subscribe the handlers twice.
  if (state_ != ControllerState::Unknown) return;
  state_ = ControllerState::Starting;
  SendEventAppStarted();
  analytics_->TimeEvent(Names::EventAppClosed);
  if (ProductInfo()) settings_.RegisterSettings(*ProductInfo());

  promo_->Clear();
  // Both subscriptions are made before Load, so a load that completes at once is still heard. If
  // the GUI is not yet visible by then, TurnPromoContentOn shows nothing and ShowGUI asks again.
  promo_->OnComplete.Subscribe(*this, [this] { TurnPromoContentOn(); });
  service_->Clear();
  service_->OnComplete.Subscribe(*this, [this] { promo_->Load(); });
  // On the user's switch alone: the analytics want its list of apps even if the product shows no promotion.
  if (Promo::IsEnabled()) service_->Load();
  state_ = ControllerState::Started;
}

void Controller::SendEventAppStarted() {
  const int before = Preferences::GetInt(kNumberOfLaunchesKey);
  // The count stays at the largest int once it gets there, since adding one more would be signed
  // overflow. A stored 6 is saved and sent as 7.
  const int launches = before < std::numeric_limits<int>::max() ? before + 1 : before;
  Preferences::SetInt(kNumberOfLaunchesKey, launches);
  Preferences::Save();
  analytics_->TrackEvent(Names::EventAppStarted, {{"count", launches}});
}

void Controller::ShowGUI(bool hidePromo) {
  // Must run before state_ is set: the first call ends by writing Started, which the Reload
  // methods would take as not shown.
  OnApplicationStart();
  state_ = hidePromo ? ControllerState::SansPromoVisible : ControllerState::Visible;
  ReloadParentsContent();
  ReloadSettingsContent();
  ReloadPromoContent(false);
}

void Controller::HideGUI() {
  state_ = ControllerState::Hidden;
  // Works as a switch-off only because state_ is already Hidden.
  ReloadSettingsContent();
  Parents::TurnContentOff();
  Promo::TurnContentOff();
}

void Controller::ReloadPromoContent(bool forceReload) {
  if (!Promo::IsEnabled()) return;
  if (state_ != ControllerState::Visible) return Promo::TurnContentOff();
  // A promotion within its lifetime is shown again without a new request. Otherwise both parts are
  // cleared, and the tile waits for the chain of loads from OnApplicationStart.
  if (!forceReload && !IsExpired()) return TurnPromoContentOn();
  promo_->Clear();
  service_->Clear();
  service_->Load();
}

void Controller::TurnPromoContentOn() {
  if (!PromoEnabled() || !Promo::IsEnabled()) return Promo::TurnContentOff();
  // PromoData is dereferenced just below, so a Complete promotion must mean that the service holds
  // its data. Each pass beyond this line counts as one more impression, a return from the
  // background included.
  if (state_ != ControllerState::Visible || promo_->State() != PromoState::Complete) return;
  analytics_->TrackEvent(Names::EventXPromoImpressionIconOnHomeScreen, ToDictionary(*service_->PromoData()));
  promo_->TurnContentOn();
}

void Controller::ReloadParentsContent() {
  if (!IsShown()) return Parents::TurnContentOff();
  // Does not turn the tile off when parents are disabled; OnResume does that itself for the
  // ForParentsEnabled switch.
  if (ParentsEnabled()) Parents::TurnContentOn();
}

void Controller::ReloadSettingsContent() {
  if (!SettingsEnabled()) return;
  if (!IsShown()) return Settings::TurnContentOff();
  if (!settings_.IsEmpty()) Settings::TurnContentOn();
}

void Controller::OnApplicationPause(bool paused) {
  if (!IsShown()) return;
  if (!paused) return OnResume();
  Promo::TurnContentOff();
  // The parents tile stays as it is while its own page is open. The settings tile is not touched
  // on a pause.
  if (!native_->isParentsWebViewVisible) Parents::TurnContentOff();
}

void Controller::OnResume() {
  // The resumed game must stay silent under a page that is still open; OnWebViewDidDisappear
  // brings the sound back.
  if (native_->isParentsWebViewVisible || native_->isPromoWebViewVisible) Audio::SetMasterVolume(0);

  if (native_->isParentsWebViewVisible) {
    // The tile is not reloaded beneath an open page. The flag puts the work off until
    // OnParentsWebViewDidDisappear.
    shouldReloadParentsAfterWebViewClose_ = true;
  } else if (Parents::ForParentsEnabled()) {
    ReloadParentsContent();
  } else {
    Parents::TurnContentOff();
  }

  if (native_->isPromoWebViewVisible) {
    shouldReloadPromoAfterWebViewClose_ = true;
  } else if (Promo::IsEnabled()) {
    // Without data or an image address there is nothing to show again, so the load is forced even
    // within the promotion's lifetime.
    ReloadPromoContent(!service_->PromoData() || service_->PromoData()->ImageUrl.empty());
  } else {
    Promo::TurnContentOff();
  }
  ReloadSettingsContent();
}

bool Controller::OnMessage(std::string_view method, std::string_view text) {
  using Handler = void (*)(Controller&, std::string_view);
  // The keys must match the device's messages letter for letter; those for web views are also
  // spelled out in the styles of native.cpp. An entry that does nothing still makes OnMessage
  // return true, while an unknown name returns false.
  static const std::map<std::string_view, Handler> kHandlers{
      {"InvokeOnWebViewWillAppear", [](auto& self, auto) { self.OnWebViewWillAppear(); }},
      {"InvokeOnWebViewDidDisappear", [](auto& self, auto) { self.OnWebViewDidDisappear(); }},
      {"InvokeOnPromoWebViewWillAppear", [](auto& self, auto) { self.OnPromoWebViewWillAppear(); }},
      {"InvokeOnPromoWebViewDidDisappear", [](auto& self, auto data) { self.OnPromoWebViewDidDisappear(data); }},
      {"InvokeOnParentsWebViewWillAppear", [](auto& self, auto) { self.OnParentsWebViewWillAppear(); }},
      {"InvokeOnParentsWebViewDidDisappear", [](auto& self, auto data) { self.OnParentsWebViewDidDisappear(data); }},
      {"InvokeOnVideoWillAppear", [](auto& self, auto) { self.OnVideoWillAppear(); }},
      {"InvokeOnVideoDidDisappear", [](auto& self, auto) { self.OnVideoDidDisappear(); }},
      {"InvokeOnCloseButtonClicked", [](auto& self, auto) { self.OnCloseButtonClicked(); }},
      {"OnSettingsTap", [](auto& self, auto) { self.OnSettingsTap(); }},
      {"OnParentsTap", [](auto& self, auto) { self.OnParentsTap(); }},
      {"OnPromoTap", [](auto& self, auto) { self.OnPromoTap(); }},
      {"OnParentsDeferred", [](auto& self, auto) { self.OnParentsDeferred(); }},
      {"OnWebViewCustomLink", [](auto& self, auto url) { self.events.OnWebNavigation(url); }},
      {"OnAudioFocusChange", [](auto&, auto) {}},
  };
  const auto handler = kHandlers.find(method);
  if (handler != kHandlers.end()) handler->second(*this, text);
  return handler != kHandlers.end();
}

void Controller::OnSettingsTap() {
  analytics_->TrackEvent(Names::EventSettingsClicksHomeScreenIcon);
  // The settings text is put together when the gate opens, not at the tap.
  OpenBehindGate("settings", [this] { Native::ShowSettings(settings_.GetSettingsString()); });
}

void Controller::OnParentsTap() {
  analytics_->TrackEvent(Names::EventForParentsClicksHomeScreenIcon);
  OpenBehindGate("for parents", [this] {
    if (ProductInfo() && !ProductInfo()->ParentsUrl.empty()) Native::OpenParentsWebView(ProductInfo()->ParentsUrl);
  });
}

void Controller::OnPromoTap() {
  analytics_->TrackEvent(Names::EventXPromoClicksHomeScreenIcon);
  if (service_->PromoData()) Native::OpenWebView(service_->PromoData()->PageUrl);
}

void Controller::OpenBehindGate(const char* context, std::function<void()> open) {
  // The tiles are disabled while the gate is up and enabled again whatever the answer. The context
  // is kept as a bare pointer until then, so it must outlive the call, as a string literal does.
  Native::SetGuiEnabled(false);
  ParentalLock::Show([context, open = std::move(open)](bool success) {
    // The gate also reports when it is taken down with the program.
    if (!Instance()) return;
    Native::SetGuiEnabled(true);
    Instance()->analytics_->TrackEvent("Lock Screen - Impression",
                                       {{"unlocks", success ? "yes" : "no"}, {"context", context}});
    // Runs last, after the tiles are enabled and the answer is tracked.
    if (success) open();
  });
}

// Also the second half of the promotion and parents handlers, so their listeners hear the specific
// event first and then this general one.
void Controller::OnWebViewWillAppear() {
  events.OnWebViewDidAppear();
  StartRoutine(FadeMasterVolume(1, 0));
}

void Controller::OnWebViewDidDisappear() {
  events.OnWebViewDidDisappear();
  StartRoutine(FadeMasterVolume(0, 1));
}

void Controller::OnPromoWebViewWillAppear() {
  native_->isPromoWebViewVisible = true;
  events.OnPromoWebViewWillAppear();
  OnWebViewWillAppear();
}

void Controller::OnPromoWebViewDidDisappear(std::string_view data) {
  // The exchange stands to the left of the "or" so that the flag is cleared even when the data is
  // "error". A page that closes normally, with no resume in between, reloads nothing.
  if (std::exchange(shouldReloadPromoAfterWebViewClose_, false) || data == "error") ReloadPromoContent(true);
  native_->isPromoWebViewVisible = false;
  events.OnPromoWebViewDidDisappear();
  OnWebViewDidDisappear();
}

void Controller::OnParentsWebViewWillAppear() {
  native_->isParentsWebViewVisible = true;
  events.OnParentsWebViewWillAppear();
  OnWebViewWillAppear();
}

void Controller::OnParentsWebViewDidDisappear(std::string_view data) {
  if (std::exchange(shouldReloadParentsAfterWebViewClose_, false) || data == "error") ReloadParentsContent();
  native_->isParentsWebViewVisible = false;
  events.OnParentsWebViewDidDisappear();
  OnWebViewDidDisappear();
}

void Controller::OnVideoWillAppear() {
  // Set before the event, so a listener that asks whether a movie is playing hears yes. The tiles
  // go off but state_ keeps its value, which OnVideoDidDisappear reads.
  isVideoPlaying_ = true;
  events.OnVideoDidAppear();
  Promo::TurnContentOff();
  Parents::TurnContentOff();
  Settings::TurnContentOff();
  StartRoutine(FadeMasterVolume(1, 0));
}

void Controller::OnVideoDidDisappear() {
  isVideoPlaying_ = false;
  events.OnVideoDidDisappear();
  // If HideGUI was called during the movie, state_ is Hidden and the tiles stay off.
  if (state_ == ControllerState::Visible) {
    ReloadParentsContent();
    ReloadPromoContent(false);
    ReloadSettingsContent();
  }
  StartRoutine(FadeMasterVolume(0, 1));
}

void Controller::OnParentsDeferred() {
  // Opens nothing itself: the address goes to the listeners of DeferOpenWebView.
  if (ProductInfo()) events.DeferOpenWebView(ProductInfo()->ParentsUrl);
}

void Controller::OnCloseButtonClicked() {
  // Listeners are told before quitting begins, because Instance() gives null after that.
  events.OnCloseButtonClicked();
  Scenes::Quit();
}

}  // namespace kelmo::VimoGrowTool
