/*
 * Shows a gate that asks for a two-finger swipe in a random direction and reports whether it was
 * made. Show creates the object, whose OnWake picks the direction, builds the texts and listens to
 * a SwipeRecogniser. Swipes just set result_; lifting the last finger or pressing Escape closes
 * the gate through StartHiding and Hide, whatever the result. OnDestroy then hands result_ to the
 * callback.
 */
#include "growth/parental_gate/parental_lock.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/io/log.h"
#include "engine/math/random.h"
#include "engine/models/models.h"
#include "engine/scene/template.h"
#include "engine/scene/time.h"
#include "engine/text/phrases.h"
#include "framework/values/device_classes.h"
#include "growth/tools/facade.h"

namespace kelmo {
namespace {

struct Metrics {
  const char* background;
  int contentScale;
};

// By size.
constexpr std::array<Metrics, 3> kMetrics{{{"parental_lock", 1}, {"parental_lock-hd", 2}, {"parental_lock-hd2", 4}}};
constexpr int kTitleFontSize = 20;
constexpr int kMessageFontSize = 13;

// The size is the index, so kMetrics must keep the order Small, Medium, Large of ParentalLockSize.
const Metrics& CurrentMetrics() { return kMetrics[static_cast<size_t>(ParentalLock::Size())]; }

}  // namespace

void FullscreenOverlay::OnOverlay() { Overlay::Fill(Rect::At({}, Screen::Size()), Color, GUIDepth); }

void ParentalLock::Show(ParentalLockDelegate onComplete) {
  if (visible()) return;
  current = &Resources::LoadTemplate<ParentalLock>("ParentalLock")->Instantiate();
  current->onComplete_ = std::move(onComplete);
}

// A 1280 by 720 xhdpi screen is Medium, since Large needs both sides above 800. An mdpi screen 700
// wide is Medium by its width alone.
ParentalLock::ParentalLockSize ParentalLock::Size() {
  using enum DisplayMetricsUtil::ResolutionType;
  const auto resolution = DisplayMetricsUtil::GetResolutionType(Screen::Dpi());
  if (resolution == xhdpi && Screen::Width() > 800 && Screen::Height() > 800) return ParentalLockSize::Large;
  return resolution > mdpi || Screen::Width() > 600 ? ParentalLockSize::Medium : ParentalLockSize::Small;
}

void ParentalLock::OnWake() {
  auto& shade = Object().Add<FullscreenOverlay>();
  shade.Color = {0, 0, 0, 0.5f};
  shade.GUIDepth = 1;
  // Shifting 1 by 0 to 3 gives 1, 2, 4 or 8, the values of SwipeDirection. LoadLook names the
  // direction, so this comes before it.
  direction_ = static_cast<SwipeDirection>(1 << Random::Range(0, 4));
  startTime_ = Time::Now();
  LoadLook();
  Listen();
}

void ParentalLock::LoadLook() {
  const auto [backgroundName, scale] = CurrentMetrics();
  const Background& background = *Resources::Load<Background>(backgroundName);
  background_ = Models::LoadTexture(background.picture);
  backgroundSize_ = background.size;

  const Phrases language(VimoGrowTool::Facade::DeviceText("Language"));
  fontPadding_ = static_cast<float>(std::stoi(language["parental-lock-font-padding"]) * scale);
  TextStyle style{.size = kTitleFontSize * scale,
                  .color = Rgb(0x3B2C4A),
                  .bold = language["parental-lock-font"].ends_with("Bold"),
                  .align = TextStyle::Align::Center,
                  .wrapWidth = RoundToInt(backgroundSize_.x),
                  .colorMarks = true};
  title_.Set(language["parental-lock-title"], style);

  std::string message = language[std::string("parental-lock-direction-") + NameOf(direction_)];
  if (!Input::IsHandheld()) message += "\n" + language["parental-lock-mouse"];
  style.size = kMessageFontSize * scale;
  message_.Set(fmt::format(fmt::runtime(message), "#000000ff", "#05c805ff"), style);
}

void ParentalLock::Listen() {
  recogniser_ =
      &Resources::LoadTemplate<SwipeRecogniser>("TouchInput/SwipeRecogniserSetup")->InstantiateUnder(Object());
  // The last swipe counts: a wrong one after the right one turns the result back to false.
  recogniser_->OnTwoFingerSwipe.Subscribe(*this, [this](SwipeDirection swept) { result_ = swept == direction_; });
  recogniser_->OnFingerDown.Subscribe(*this, [this] { Log::Info("OnFingerDown -> Fingers down: {}", ++fingersDown_); });
  recogniser_->OnFingerUp.Subscribe(*this, [this](float timeHeld) { OnFingerUp(timeHeld); });
}

void ParentalLock::OnFingerUp(float timeHeld) {
  if (fingersDown_ == 0) return Log::Info("Finger up without being down");
  Log::Info("OnFingerUp -> Fingers down: {}", fingersDown_--);
  // A touch that began before the gate does not close it. With the gate opened at 10.0 and the
  // last finger lifted at 10.5, one held 0.4 seconds closes it and one held 0.9 does not.
  if (Time::Now() - startTime_ >= timeHeld && recogniser_->FingerCount() == 0) StartHiding();
}

void ParentalLock::OnUpdate() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  // The start screen quits when this key comes up, which may be after the gate has gone.
  Input::SwallowKey(Key::Escape);
  StartHiding();
}

void ParentalLock::StartHiding() {
  if (!std::exchange(hiding_, true)) StartRoutine(Hide());
}

Routine ParentalLock::Hide() {
  co_await Seconds(0.1f);
  // This hides the panel and its texts; the shade is a component of its own and stays until the
  // object is destroyed.
  guiActive_ = false;
  co_await Seconds(0.3f);
  Object().Destroy();
}

void ParentalLock::OnDestroy() {
  // Cleared first, so that the callback can show another gate; Show would otherwise do nothing.
  current = nullptr;
  if (onComplete_) onComplete_(result_);
}

void ParentalLock::OnOverlay() {
  if (!guiActive_) return;
  const auto scale = static_cast<float>(CurrentMetrics().contentScale);
  const Vector2 middle = Screen::Size() / 2.f;
  const Rect panel = Rect::Around(middle, backgroundSize_);
  // Tops are measured from the middle: a panel 300 high at scale 2 has its title at -96 and its
  // message at 12.
  const auto row = [&](float top, float height) {
    return Rect{panel.x, middle.y + top, panel.width, height - fontPadding_};
  };
  Overlay::Draw(panel, background_);
  title_.Draw(row(-0.32f * panel.height, 20 * scale), TextAnchor::MiddleCenter);
  message_.Draw(row(6 * scale, 40 * scale), TextAnchor::MiddleCenter);
}

}  // namespace kelmo
