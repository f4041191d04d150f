/*
 * Turns fingers on the ball into camera movement, and camera movement into the ball's roll. Drag
 * does not turn the ball: it pans the camera, whose speed comes back through
 * UpdateRotationSpeedWithWorldDiff and is what Roll uses. Coast lets that speed die away when no
 * finger is panning. One gesture waits in pendingPan_ for the next finger, and those already on
 * the ball are in pans_.
 */
#include "interface/gui/toolbar/gui_scroll_ball.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "interface/gui/gui_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kRollRate = 20;  // Radians a second for each unit a frame.
constexpr float kHitSize = 1.2f;

}  // namespace

void GuiScrollBall::Init() {
  AddSubComponent(HideLerp);
  // Before the toolbar's layout scales it.
  sphere_ = Sphere::BoundingSphereForObject(Object());
}

void GuiScrollBall::Setup() {
  receiver_.emplace(TouchPriority::GUI, [this](const TiTouch& touch) {
    // The sphere was measured before the layout, so the present scale is applied at each test.
    const Sphere area = sphere_.TS(Object().Position(), Object().LocalScale().x);
    return Object().IsActive() && touch.HitTest(area, &Jellies::GuiManager().Camera());
  });
  pendingPan_ = CreatePanGesture();
}

std::shared_ptr<PanGesture> GuiScrollBall::CreatePanGesture() { return receiver_->AddGesture<PanGesture>(); }

void GuiScrollBall::Tick() {
  // While a finger on the world steers, the ball takes no new finger and neither drags nor coasts,
  // but it still rolls.
  if (!WorldInputSteered) {
    if (pendingPan_->PullPressed()) TakeNewFinger();
    if (HasActivePan() && GetActivePan().PullIsPanning())
      Drag(GetActivePan());
    else
      Coast();
  }
  std::erase_if(pans_, [](const auto& pan) { return !pan->HasTouch(); });

  SetHighlighted(IsInUse());
  Roll();
}

void GuiScrollBall::SetHighlighted(bool highlighted) const {
  activeOutline->SetActive(highlighted);
  inactiveOutline->SetActive(!highlighted);
}

const Rect& GuiScrollBall::GetHitBounds() {
  if (!bounds_) bounds_ = Rect::Around(TotalBounds(*ballTransform).Center(), Vector2(kHitSize));
  return *bounds_;
}

void GuiScrollBall::TakeNewFinger() {
  pendingPan_->Retire();
  // A new gesture takes the waiting place at once, so that another finger can join. The one just
  // taken goes to the back, where GetActivePan looks.
  pans_.push_back(std::exchange(pendingPan_, CreatePanGesture()));
  GameCamera::Instance()->StopFollowing();
}

// The camera goes with the finger, where a drag on the world sends it the other way.
void GuiScrollBall::Drag(const PanGesture& pan) {
  GameCamera& camera = *GameCamera::Instance();
  lastMoveWasManual_ = true;
  Vector2 motion =
      camera.ScreenCordAsWorld(pan.PullRawPanPositions()) - camera.ScreenCordAsWorld(pan.PullRawPreviousPanPosition());
  if (IsSpinning()) {
    moveSoundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().MoveScrollBall, moveSoundSource_);
    // Scales the sideways part too: with a multiplier of 2, (0.1, -0.2) becomes (0.2, -0.4), and
    // scrollMultiplier then applies to that.
    if (motion.y < 0) motion *= downScrollMultiplier;
  }
  camera.PanByAmount(motion * scrollMultiplier, 0.2f);
}

void GuiScrollBall::Coast() {
  rotationSpeed_ = Lerp(rotationSpeed_, Vector2(0), 2 * Time::Delta());
  // Once the ball is slow the flag stays down until the next drag, so a camera moved by other
  // means does not set off the brake sound.
  lastMoveWasManual_ = lastMoveWasManual_ && IsSpinning();
  if (lastMoveWasManual_)
    brakeSoundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().BrakeScrollBall, brakeSoundSource_);
}

void GuiScrollBall::Roll() {
  // Squared length, so the ball stops below about 0.007 units a frame. IsSpinning ends at 0.01, so
  // the ball still turns a little after the sounds' condition has ended.
  if (LengthSquared(rotationSpeed_) <= 0.00005f) return;
  // At 60 frames a second, a speed of 1 at zoom level 1 gives 20/60 of a radian, about 19 degrees
  // a frame, and half of that at zoom level 2.
  const Vector2 turn =
      glm::degrees(rotationSpeed_) * Time::SmoothDelta() * kRollRate / GameCamera::Instance()->ZoomLevel();
  ballTransform->SetRotation(
      glm::normalize(AngleAxis(turn.x, -kUp) * AngleAxis(turn.y, kRight) * ballTransform->Rotation()));
}

bool GuiScrollBall::IsSpinning() const { return LengthSquared(rotationSpeed_) > 0.0001f; }

void GuiScrollBall::UpdateRotationSpeedWithWorldDiff(Vector2 diff) {
  // From rest, a diff of 1 gives 0.9 while the world is being dragged and 0.5 otherwise, so the
  // ball keeps closer to a finger on the world.
  rotationSpeed_ = Lerp(rotationSpeed_, diff, WorldInputSteered ? 0.9f : 0.5f);
}

void GuiScrollBall::SetScale(float scale) { Object().SetLocalScale(std::clamp(scale, 0.f, MaxScale)); }

void GuiScrollBall::SetActive(bool active) {
  if (active) ReleaseAllTouches();
}

void GuiScrollBall::ReleaseAllTouches() {
  for (const auto& pan : pans_) pan->Release();
  pans_.clear();
}

}  // namespace kelmo
