/*
 * Runs a row of character portraits that slide in and out, and the button that opens it. The
 * portraits and the toggle button do not call the bar; they ask the GuiManager to open or close
 * it. CharacterBar::SetActive gives the portraits staggered delays and sends the toggle button the
 * opposite way, and the buttons' own Ticks carry those slides out. The bar's object moves
 * separately, easing towards its resting position plus an offset that Shift and SetHidden set.
 */
#include "characters/character/controls/character_bar.h"

#include "characters/character/controls/button_pose.h"
#include "characters/character/jcharacter_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/touch_gesture.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kBarSlideRate = 6;
constexpr float kToggleSlideRate = 5;
constexpr float kStagger = 0.15f;
constexpr float kToggleReturnDelay = 0.3f;

// Looks the character up by id when it is called, because a realm switch calls it later for a
// character that had no controller when the switch was asked for.
void SelectIfLoaded(JCharacterId id) {
  if (JCharacterController* character = Jellies::CharacterManager().GetCharacterController(id)) {
    Jellies::GuiManager().OnCharacterSelected(character);
  }
}

}  // namespace

// Only notes the wish. Until the delay has run out, Update keeps easing towards the old height and
// IsActive() keeps its old answer. A second call restarts the wait.
void DelayedSlide::SetActive(bool active, float delay) {
  wanted_ = active;
  delay_ = delay;
  following_ = false;
}

void DelayedSlide::JumpTo(SceneObject& object, bool active) {
  wanted_ = active_ = active;
  // Set before Update, which then skips the countdown, so a delay left from an earlier SetActive
  // cannot undo the jump.
  following_ = true;
  Update(object, std::numeric_limits<float>::infinity());
}

bool DelayedSlide::Update(SceneObject& object, float rate) {
  // The delay counts down only while a change is pending. With 0.3 left and frames of 0.25 seconds
  // it goes to 0.05 and then to -0.2, so the slide sets off in the second frame.
  const bool setsOff = !following_ && (delay_ -= Time::Delta()) < 0;
  if (setsOff) {
    active_ = wanted_;
    following_ = true;
  }
  Vector3 position = object.LocalPosition();
  position.y = Lerp(position.y, active_ ? ActiveVerticalOffset : InactiveVerticalOffset, Time::Delta() * rate);
  object.SetLocalPosition(position);
  return setsOff;
}

void CharacterBarButton::Setup() {
  sphere_ = Sphere::BoundingSphereForObject(Object());
  Slide.JumpTo(Object(), false);
  touchReceiver_.emplace(TouchPriority::GUI, [this](const TiTouch& touch) {
    // The sphere is moved to the object's present position for each touch, so the hit area travels
    // with a sliding portrait.
    return Object().IsActive() &&
           touch.HitTest(sphere_.Translate(Object().Position()), &Jellies::GuiManager().Camera());
  });
  button_ = touchReceiver_->AddGesture<ButtonGesture>();
}

void CharacterBarButton::Tick() {
  // A portrait comes in standing straight, however it was rocking when the bar closed under the finger.
  if (Slide.Update(Object(), ButtonPose::kSlideRate) && Slide.IsActive()) Object().SetRotation(ButtonPose::Rest());
  if (button_->PullReleased()) Select();
  const Quaternion pose = button_->PullIsPressed() ? ButtonPose::Wobble(Time::Now()) : ButtonPose::Rest();
  Object().SetRotation(Lerp(Object().Rotation(), pose, Time::Delta() * ButtonPose::kTurnRate));
}

// A character with a controller is selected at once. One known only by its record needs a realm
// switch first, and is selected in the callback. With neither, the sound plays and the bar closes,
// and nothing else happens.
void CharacterBarButton::Select() const {
  Jellies::Audio().PlayEffect(Jellies::Sounds().CharacterSelected);
  Jellies::GuiManager().SetCharacterBarActive(false);

  JCharacterManager& characters = Jellies::CharacterManager();
  if (characters.GetCharacterController(Chracter)) {
    SelectIfLoaded(Chracter);
  } else if (const JCharacter* record = characters.GetCharacter(Chracter)) {
    // The depth keeps a character at the very origin from meaning "leave the camera where it is".
    Jellies::Instance()->SwitchRealm(nullptr, {record->Position, 1}, {}, [id = Chracter] { SelectIfLoaded(id); });
  }
}

// It takes its place from the bar, and not from the screen's edge as other buttons do.
void CharacterBarToggleButton::LateSetup() { Slide.JumpTo(Object(), true); }

void CharacterBarToggleButton::Tick() {
  BaseButton::Tick();
  Slide.Update(Object(), kToggleSlideRate);
}

void CharacterBarToggleButton::PerformAction() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().CharacterSelectButton);
  Jellies::GuiManager().ToggleCharacterBar();
}

void CharacterBar::Init() { AddSubComponent(Positioner); }

void CharacterBar::Setup() {
  touchReceiver_.emplace(TouchPriority::GUI, [this](const TiTouch& touch) {
    // The portraits are measured at each touch, since they may be sliding. While the bar is closed
    // no touch is claimed.
    return active_ && !touch.HitTest(BarButtonsBounds(), &Jellies::GuiManager().Camera());
  });
  outsidePress_ = touchReceiver_->AddGesture<PassthroughGesture>();
}

void CharacterBar::LateSetup() {
  originalPosition_ = Object().Position();
  // Shift or SetHidden may already have set an offset, so the bar starts out there instead of
  // sliding to it.
  Object().SetPosition(*originalPosition_ + targetOffset_);
}

void CharacterBar::Tick() {
  if (outsidePress_->PullTouch()) Jellies::GuiManager().SetCharacterBarActive(false);
  Object().SetPosition(Lerp(Object().Position(), *originalPosition_ + targetOffset_, Time::Delta() * kBarSlideRate));
}

void CharacterBar::SetActive(bool active) {
  active_ = active;
  ActivateCharacterBarButtons(active);
  // The toggle button leaves as soon as the bar opens, and waits 0.3 seconds before it returns on
  // closing.
  ToggleButton->Slide.SetActive(!active, active ? 0 : kToggleReturnDelay);
}

// One after the other, in a new order every time.
void CharacterBar::ActivateCharacterBarButtons(bool active) const {
  // A copy, because picked portraits are struck from it. Four portraits set off after 0, 0.15, 0.3
  // and 0.45 seconds. One listed twice gets a single delay, as erase removes both entries.
  std::vector<CharacterBarButton*> waiting = BarButtons;
  for (float delay = 0; !waiting.empty(); delay += kStagger) {
    CharacterBarButton* next = Random::Pick(waiting);
    next->Slide.SetActive(active, delay);
    std::erase(waiting, next);
  }
}

// Changes x alone, as SetHidden changes y alone, so the bar can be shifted and hidden at once and
// either can be undone without the other.
void CharacterBar::Shift(bool left) { targetOffset_.x = left ? Positioner.ShiftPastInventory(ShiftOffsetX) : 0; }

void CharacterBar::SetHidden(bool hidden, bool animated) {
  targetOffset_.y = hidden ? HideOffsetY : 0;
  if (!animated && originalPosition_) Object().SetPosition(*originalPosition_ + targetOffset_);
}

Bounds CharacterBar::BarButtonsBounds() const {
  if (BarButtons.empty()) return {};
  // The first portrait starts the union, which is why an empty list has to return earlier.
  Bounds all = TotalBounds(BarButtons.front()->Object(), /*includeInactive=*/true);
  for (const CharacterBarButton* button : BarButtons)
    all.Encapsulate(TotalBounds(button->Object(), /*includeInactive=*/true));
  return all;
}

}  // namespace kelmo
