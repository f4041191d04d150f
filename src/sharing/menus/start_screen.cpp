/*
 * Places the title, buttons and background by the size of the view, then moves the title with
 * short routines. Show, Hide and Bounce each stop the running routines and start new ones, which
 * run Animate with a step of their own. A hidden flag decides which of the three may act. Setup
 * must come first, since the steps use the materials, scale and rest positions it stores.
 */
#include "sharing/menus/start_screen.h"

#include "engine/animation/clip_player.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "interface/layout/aspect_ratio_mover.h"
#include "interface/layout/screen_align.h"
#include "sharing/menus/play_button.h"

namespace kelmo {
namespace {

// The letters move out of step, like a row of children.
constexpr std::array<float, StartScreen::kLetterCount> kHopDelays{0.2f, 0.4f, 0.25f, 0.35f, 0.65f, 0.55f};
constexpr std::array<float, StartScreen::kLetterCount> kHideDelays{0, 0.1f, 0, 0.1f, 0.2f, 0.1f};
constexpr float kHopTime = 0.75f;
constexpr float kHideTime = 0.175f;
constexpr float kSmallestLetter = 0.3f;

constexpr float kEyeInterval = 3;
constexpr float kBounceInterval = 5;

// Shares of the screen's height, from its middle.
constexpr float kTitleHeight = 0.133f;
constexpr float kButtonHeight = -0.25f;

}  // namespace

void StartScreen::Setup() {
  // One copy is shared by all the children, so a single _Alpha fades them together.
  vimoMat_ = std::make_shared<Material>(*LogoVimo->Child(0).Get<MeshRenderer>()->SharedMaterial());
  vimoMat_->SetFloat("_Alpha", 0);
  for (size_t i = 0; i < LogoVimo->ChildCount(); ++i) LogoVimo->Child(i).Get<MeshRenderer>()->SetMaterial(vimoMat_);
  starQuadMat_ = &StarQuad->Get<MeshRenderer>()->OwnMaterial();
  starQuadMat_->SetFloat("_Alpha", 0);

  LayOut();

  vimoOrgScale_ = LogoVimo->LocalScale();
  for (size_t i = 0; i < kLetterCount; ++i) {
    restPositions_[i] = LogoLetters[i]->LocalPosition();
    LogoLetters[i]->SetActive(false);
  }
}

void StartScreen::LayOut() const {
  const Vector2 view = ScreenAlign::ScreenSizeInWorld(*_Camera);
  const float scale = Lerp(maxScale, minScale, Object().Top().Get<AspectRatioMover>()->GetLerpAmountFromSize(view));

  Logo->SetLocalScale(scale);
  Logo->SetLocalPosition(kUp * kTitleHeight * view.y);
  // Given to the button rather than to its object, because the button's own Tick eases the object
  // towards this value.
  PlayButton->SetScale(Vector3(1.33f));
  PlayButton->Object().SetLocalPosition(kUp * kButtonHeight * view.y);
  PhotoTutorialButton->SetLocalScale(1.2f);
  PhotoTutorialButton->SetLocalPosition(kUp * kButtonHeight * view.y);
  Background->SetLocalScale(scale);
  Background->SetLocalPosition({0, view.y / 2, Background->LocalPosition().z});
}

void StartScreen::Tick() {
  if (eyeTimer_ += Time::Delta(); eyeTimer_ >= kEyeInterval) {
    eyeTimer_ = 0;
    eyeAnimation->Play(Random::Pick(eyeAnimationNames));
  }
  if (bounceTimer_ += Time::Delta(); bounceTimer_ >= kBounceInterval) {
    bounceTimer_ = 0;
    Bounce();
  }
}

void StartScreen::Show() {
  if (!std::exchange(logoHidden_, false)) return;
  StopAllRoutines();
  FadeStarQuad({0, 1}, {0.5f, 0.3f});
  FadeVimo({0.95f, 1}, {0.75f, 1}, {0, 2}, {0.9f, 0.66f});
  for (size_t i = 0; i < kLetterCount; ++i)
    ScaleLogoCharacter(i, {kSmallestLetter, 1}, Hop::Yes, {kHopTime, kHopDelays[i]});
  // The next bounce is then 5 seconds away, well after the longest fade here, 0.66 + 0.9 = 1.56
  // seconds. An earlier one would stop the fades half-way.
  eyeTimer_ = bounceTimer_ = 0;
}

void StartScreen::Hide() {
  if (std::exchange(logoHidden_, true)) return;
  StopAllRoutines();
  FadeStarQuad({1, 0}, {0.5f});
  FadeVimo({1, 0.95f}, {1, 0.25f}, {1, 0}, {0.2f});
  for (size_t i = 0; i < kLetterCount; ++i) ScaleLogoCharacter(i, {1, 0.1f}, Hop::No, {kHideTime, kHideDelays[i]});
}

void StartScreen::Bounce() {
  if (logoHidden_) return;
  StopAllRoutines();
  for (size_t i = 0; i < kLetterCount; ++i) ScaleLogoCharacter(i, {1, 1}, Hop::Yes, {kHopTime, kHopDelays[i]});
}

// Both parameters are taken by value, since the routine outlives the call. Time is advanced before
// the step, so the last step has a progress just above 1, however slow the frames. With duration
// 0.5 and delay 0.3, progress at 0.55 seconds is 0.5; before 0.3 it is negative and the amount is
// held at 0.
Routine StartScreen::Animate(Timing timing, Step step) const {
  for (float elapsed = 0; elapsed <= timing.duration + timing.delay;) {
    elapsed += Time::Delta();
    const float progress = (elapsed - timing.delay) / timing.duration;
    step(progress < 0 ? 0 : FadeInCurve.Evaluate(progress), progress);
    co_await NextFrame();
  }
}

void StartScreen::FadeStarQuad(Span alpha, Timing timing) {
  StartRoutine(Animate(timing, [=, this](float amount, float) { starQuadMat_->SetFloat("_Alpha", alpha.At(amount)); }));
}

void StartScreen::FadeVimo(Span scale, Span childScale, Span alpha, Timing timing) {
  StartRoutine(Animate(timing, [=, this](float amount, float) {
    LogoVimo->SetLocalScale(vimoOrgScale_ * scale.At(amount));
    for (size_t i = 0; i < LogoVimo->ChildCount(); ++i)
      LogoVimo->Child(i).SetLocalScale(childScale.At(amount + static_cast<float>(i) / 10));
    vimoMat_->SetFloat("_Alpha", alpha.At(amount));
  }));
}

void StartScreen::ScaleLogoCharacter(size_t letter, Span scale, Hop hop, Timing timing) {
  StartRoutine(Animate(timing, [=, this](float amount, float progress) {
    SceneObject& object = *LogoLetters[letter];
    object.SetLocalScale(scale.At(amount));
    // Show starts at exactly 0.3, which is not above the limit, so a letter stays off during its
    // delay. In Hide it goes off once it has shrunk to 0.3.
    object.SetActive(scale.At(amount) > kSmallestLetter);
    // Measured from the stored rest position, so a hop that was cut short leaves no drift.
    if (hop == Hop::Yes) object.SetLocalPosition(restPositions_[letter] + kUp * BounceCurve.Evaluate(progress));
  }));
}

}  // namespace kelmo
