/*
 * Runs a state machine that poses an eye through clips and easing. Tick leads to UpdateAnimations,
 * which enters nextState once both the clip and transitionTimer_ have run out; SetCurrentState
 * then plays the new clip, sets the time and picks the state to follow. A point given from outside
 * through SetFingerPosition interrupts this and sends the eye back to Idle. The time since the
 * last such point gives the sleepiness, which weighs the idle choices and spaces out the blinks.
 */
#include "world/effects/jelly_eye.h"

#include "characters/character/animation/jcharacter_view.h"
#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/touch_input_system.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using State = JellyEye::State;

// What happens on entering a state. One with no time of its own ends with its clip.
struct Entry {
  std::string_view clip;
  State next;
  // The shortest and the longest stay; without them transitionTimer_ keeps its value.
  std::optional<Vector2> seconds;
};

constexpr Entry EntryOf(State state) {
  using enum State;
  switch (state) {
    case FollowingFinger:
      return {"", Idle, Vector2(2, 6)};
    case Idle:
      return {"", Idle, Vector2(3, 10)};
    case Nervous:
      return {"anim_eyeLookAround", Idle};
    case SuspiciousStart:
      return {"anim_eyeSuspiciousStart", Suspicious};
    case Suspicious:
      return {"", SuspiciousEnd, Vector2(1, 3)};
    case SuspiciousEnd:
      return {"anim_eyeSuspiciousEnd", Idle};
    case SleepyStart:
      return {"anim_eyeSleepyStart", Sleepy};
    case Sleepy:
      return {"", SleepyEnd, Vector2(1, 5)};
    case SleepyEnd:
      return {"anim_eyeSleepyEnd", Idle};
    case FallingAsleep:
      return {"anim_eyeDisappear", Asleep};
    case Asleep:
      // Leads back to itself, so that every 20 to 40 seconds there is a new chance of waking up.
      return {"", Asleep, Vector2(20, 40)};
    case WakingUp:
      return {"anim_eyeAppear", Idle, Vector2(0.5f)};
    case FollowCharacter:
      return {"", Idle, Vector2(4, 10)};
  }
}

// The weights of a state for a wide-awake and for a fully sleepy eye. Each column of the table
// adds up to 1, so that a roll of 0..1 falls into one state's share.
struct Choice {
  State state;
  float stoked;
  float sleepy;
};

constexpr Choice kIdleChoices[] = {{State::Idle, 0.1f, 0.1f},          {State::FollowingFinger, 0.25f, 0.1f},
                                   {State::Nervous, 0.3f, 0.05f},      {State::SuspiciousStart, 0.1f, 0.05f},
                                   {State::FallingAsleep, 0.2f, 0.5f}, {State::SleepyStart, 0.05f, 0.2f}};

constexpr float kWakeChance = 0.1f;
constexpr float kGazeDegrees = 35;
constexpr float kGazeRate = 5;
constexpr float kOpenRate = 10;
constexpr float kLeastAttentionSquared = 0.001f;

void TurnTowards(SceneObject& part, const Quaternion& rotation, float rate) {
  // Covers a share of the remaining turn each frame: at 60 frames a second, a rate of 5 is a
  // twelfth.
  part.SetLocalRotation(Slerp(part.LocalRotation(), rotation, Time::Delta() * rate));
}

}  // namespace

void JellyEye::SetCurrentState(State state) {
  currentState_ = state;
  const Entry entry = EntryOf(state);
  if (!entry.clip.empty()) animation->Play(entry.clip);
  if (entry.seconds) transitionTimer_ = Random::Range(entry.seconds->x, entry.seconds->y);

  if (state == State::Idle) {
    ResetBlinkTimer();
    nextState = ChooseNextState(Random::Value(), Sleepiness()).value_or(nextState);
  } else {
    nextState = state == State::Asleep && Random::Value() < kWakeChance ? State::WakingUp : entry.next;
  }
}

std::optional<State> JellyEye::ChooseNextState(float roll, float sleepiness) {
  float sum = 0;
  // At sleepiness 0 a roll of 0.5 passes the sums 0.1 and 0.35 and stops at 0.65, Nervous. At
  // sleepiness 1 the sums run 0.1, 0.2, 0.25, 0.3, 0.8, so the same roll gives FallingAsleep.
  for (const Choice& choice : kIdleChoices) {
    sum += Lerp(choice.stoked, choice.sleepy, sleepiness);
    if (sum > roll) return choice.state;
  }
  // Reached when the roll is not below the full sum, such as a roll of 1; SetCurrentState then
  // keeps the old nextState.
  return {};
}

void JellyEye::SetParentPosition(const Vector3& position) {
  parentPosition_ = position;
  Object().SetPosition(parentPosition_ + LocalPosition * DeformScale);
}

void JellyEye::SetFingerPosition(Vector2 position) {
  fingerPosition_ = position;
  moving_ = LengthSquared(FromFinger()) > kLeastAttentionSquared;
}

void JellyEye::FollowCharacter(JCharacterId character) {
  followCharacterId = character;
  // This waits for the current state to end; attention before then puts Idle in its place.
  nextState = State::FollowCharacter;
}

void JellyEye::SetActive(bool active) {
  Object().ForEachInChildren<MeshRenderer>([active](MeshRenderer& renderer) { renderer.SetEnabled(active); });
  if (!active) return;
  // Posed at once, or its last owner's open eye would show for a frame.
  animation->Stop();
  SetCurrentState(State::WakingUp);
  animation->Sample();
}

void JellyEye::SetLayer(Layer layer) {
  if (layer != Object().GetLayer()) Object().SetLayer(layer);
}

void JellyEye::PrepareForReuse() {
  // SetParentPosition works with both of these, so they are reset before it is called.
  LocalPosition = {};
  DeformScale = Vector3(1);
  SetParentPosition({});
  SetLayer(Layer::Default);
  Object().SetLocalScale(1);
}

void JellyEye::Tick() {
  if (Object().IsActive()) UpdateAnimations();
  // Watch() sets this too, through SetFingerPosition. Clearing it here keeps the eye's own
  // watching from counting as attention; only a point set between ticks does.
  moving_ = false;
  // Changes to the public LocalPosition and DeformScale take effect here.
  SetParentPosition(parentPosition_);
}

void JellyEye::UpdateAnimations() {
  transitionTimer_ -= Time::Delta();
  if (moving_) {
    lastInteractionTime_ = Time::Now();
    nextState = State::Idle;
    // With no time left, Idle begins as soon as the attention stops and no clip is playing.
    transitionTimer_ = blinkTimer_ = 0;
    return FollowFingerPosition();
  }
  if (!animation->IsPlaying() && transitionTimer_ <= 0) SetCurrentState(nextState);

  if (currentState_ == State::Idle) {
    LerpDefaultValues();
    Blink();
    TurnTowards(*PupilTrans, {}, kGazeRate);
  } else if (currentState_ == State::FollowingFinger) {
    Watch(HeldFinger());
  } else if (currentState_ == State::FollowCharacter) {
    Watch(FollowedChest());
  }
}

// With nothing to watch, the state ends.
void JellyEye::Watch(std::optional<Vector2> point) {
  if (!point) {
    transitionTimer_ = 0;
    return;
  }
  SetFingerPosition(*point);
  FollowFingerPosition();
}

std::optional<Vector2> JellyEye::HeldFinger() const {
  const TouchInputSystem* touches = TouchInputSystem::system;
  const TiTouch* touch = touches ? touches->AnyTouch() : nullptr;
  if (!touch) return {};
  // The layer tells which camera draws the eye, and the touch has to be turned into a point with
  // that same camera.
  const bool inWorld = Object().GetLayer() == Layer::Default;
  return touch->WorldPoint(inWorld ? &GameCamera::Instance()->GetCamera() : &Jellies::GuiManager().Camera());
}

std::optional<Vector2> JellyEye::FollowedChest() const {
  const JCharacterController* character = Jellies::CharacterManager().GetCharacterController(followCharacterId);
  if (!character || !character->View.ChestTransform || !character->IsVisible()) return {};
  return character->View.ChestTransform->Position();
}

void JellyEye::FollowFingerPosition() {
  LerpDefaultValues();
  // This points away from the finger, with a length of 35 whatever the distance. A finger to the
  // right gives (-35, 0), a turn of -35 about y; one straight above gives -35 about x.
  const Vector2 away = Normalized(FromFinger()) * kGazeDegrees;
  TurnTowards(*PupilTrans, Euler(away.y, away.x, 0), kGazeRate);
}

// Eases the root and the lids back to the open pose from wherever a clip has left them.
void JellyEye::LerpDefaultValues() {
  const float step = Time::Delta() * kOpenRate;
  EyeRootTrans->SetLocalPosition(Lerp(EyeRootTrans->LocalPosition(), Vector3(), step));
  EyeRootTrans->SetLocalScale(Lerp(EyeRootTrans->LocalScale(), Vector3(1), step));
  TurnTowards(*EyeRootTrans, {}, kOpenRate);
  TurnTowards(*EyeLidUpperTrans, Euler(kUpperLidOpen), kOpenRate);
  TurnTowards(*EyeLidLowerTrans, Euler(kLowerLidOpen), kOpenRate);
}

void JellyEye::Blink() {
  blinkTimer_ -= Time::Delta();
  if (blinkTimer_ > 0) return;
  animation->Play("anim_eyeBlink");
  ResetBlinkTimer();
}

// From 0.8 to 2.5 seconds when wide awake, and from 1.8 to 4.5 at full sleepiness.
void JellyEye::ResetBlinkTimer() { blinkTimer_ = Random::Range(Sleepiness() + 0.8f, 2 * Sleepiness() + 2.5f); }

// After 2.5 of the 5 seconds this is 0.5, and it stays at 1 from 5 seconds on.
float JellyEye::Sleepiness() const { return Clamp01((Time::Now() - lastInteractionTime_) / lastInteractionMaxTime); }

}  // namespace kelmo
