/*
 * Paints jelly cell by cell along a stroke and poses the pen that goes with it. A press replaces
 * the jelly under the finger and starts the stroke, and later pans step towards the finger. Both
 * stamp drawTime_, and Tick uses its age to choose between the drawing pose, with colour picking,
 * and the resting pose. A stroke therefore ends by its stamp growing old and not by a release
 * event.
 */
#include "interface/tools/draw_item.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"
#include "framework/values/grid_utils.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/tool_frame_controller.h"
#include "interface/world_input/world_input_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/effects/particle_effect.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_hub.h"
#include "world/jelly/jelly_manager.h"

namespace kelmo {
namespace {

constexpr float kPopTime = 0.22f;
constexpr float kDrawUpdateDelay = 0.05f;  // Between one painted cell and the next.
constexpr float kLingerTime = 0.5f;        // The pen stays out this long after a stroke.
constexpr float kTrembleStart = 0.15f;
constexpr float kPickTime = 0.95f;
constexpr Vector2 kTipInCell{0.7f, 0.7f};
constexpr std::array<PropertyId, CompoundType::Count> kPaints = {"_Paint0", "_Paint1", "_Paint2", "_Paint3"};

float Since(float time) { return Time::Now() - time; }
float Popup(float progress) { return Jellies::GuiManager().PopupCurve.Evaluate(Clamp01(progress)); }

void PlayPaintSounds() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().PaintToolPaintJelly);
  Jellies::Audio().PlayEffect(Jellies::Sounds().PaintToolNote);
}

// One cell along the axis with further to go; upright when they are equal.
Vector2 UnitStep(Vector2 towards) {
  // For example, (3, -1) gives (1, 0) and (2, -2) gives (0, -1). StepTowards stops before the
  // vector becomes zero.
  return std::abs(towards.x) > std::abs(towards.y) ? Vector2(Sign(towards.x), 0) : Vector2(0, Sign(towards.y));
}

}  // namespace

void DrawItem::Setup() {
  ToolItem::Setup();
  orgPos_ = PenTransform->LocalPosition();
  originalRotation_ = restingRotation_ = PenTransform->Rotation();
  originalScale_ = PenTransform->LocalScale();
  SetDrawCompoundType(CompoundType(DefaultType));
}

void DrawItem::Tick() {
  // Touch comes first, so a press shows the pen in the same frame. ProcessPan, in turn, still sees
  // isDrawing_ as the frame before left it.
  TouchUpdate();
  isDrawing_ = Since(drawTime_) < kLingerTime;
  if (isDrawing_) {
    // Has to run before the colour picking, which adds its tremble to the angles set here; the
    // other way round the tremble would be overwritten.
    DrawUpdate();
    UpdateColorPicking();
  } else {
    PoseResting();
  }
}

void DrawItem::SetSelected(bool selected) {
  ToolItem::SetSelected(selected);
  GUIManager& gui = Jellies::GuiManager();
  Jellies::InputManager().SetMode(selected ? WorldInputMode::Draw : WorldInputMode::Normal);
  if (selected) {
    gui.ToolFrame->SetPaintMaterial(FrameColor);
    gui.RequestGUIModeSwitch<JellyGUI::ToolFrameMode>();
  } else {
    gui.RequestGUIModeSwitch<JellyGUI::NormalMode>();
  }
}

const SAEffect* DrawItem::ButtonSound() const { return Jellies::Sounds().PaintToolButton; }

void DrawItem::SetDrawCompoundType(CompoundType type) {
  // Choosing the same kind again must not restart the bounce, which runs from lastChangeTime_, or
  // play the sound.
  if (type == DrawCompoundType()) return;
  drawJelly_ = Jelly(type);
  lastChangeTime_ = Time::Now();
  ShowPaint();
  if (Selected()) Jellies::Audio().PlayEffect(Jellies::Sounds().PaintToolChangeColor);
}

void DrawItem::ProcessPress(Vector2 position, StrokeOrigin /*origin*/) {
  // Must be looked up before ReplaceJellyAt paints over it, as this is the only record of what
  // holding still can pick up.
  const std::optional<Jelly> covered = Jellies::JellyManager().JellyAtPosition(position);
  jellyTypeAtStartDraw_.reset();
  if (covered && !drawJelly_.SameAsJelly(covered)) jellyTypeAtStartDraw_ = covered->CompoundType;

  drawTime_ = drawStartTime_ = Time::Now();
  // All three start at the pressed cell, so neither the painted line nor the pen sets out from
  // where the last stroke ended.
  previousDrawPosition_ = drawPosition_ = drawPositionTarget_ = GridUtils::PositionToGridPosition(position);
  ReplaceJellyAt(position);
  PlayPaintSounds();
}

void DrawItem::ProcessPan(Vector2 position) {
  // Allows fewer than 20 painted cells a second. When the finger is faster, the stroke lags behind
  // and catches up over later calls.
  if (Since(lastDrawUpdateTime_) > kDrawUpdateDelay) {
    lastDrawUpdateTime_ = Time::Now();
    StepTowards(GridUtils::PositionToGridPosition(position));
  }
  // Keeps the stroke alive under a finger that holds still. A stroke that has already lapsed is
  // revived only through SetDrawPos.
  if (isDrawing_) drawTime_ = Time::Now();
}

// Paints the next cell that needs it on the way to the finger.
void DrawItem::StepTowards(Vector2 fingerCell) {
  JellyManager& jellies = Jellies::JellyManager();
  // A reference, so the progress lasts from call to call. Cells blocked by a character are passed
  // as well, and are not tried again unless the finger leads back over them.
  Vector2& cell = previousDrawPosition_;
  while (cell != fingerCell) {
    lastDrawDirection_ = UnitStep(fingerCell - cell);
    cell += lastDrawDirection_;
    if (drawJelly_.SameAsJelly(jellies.JellyAtPosition(cell))) {
      // This cell needs no paint, so the pen makes straight for the finger while the loop looks
      // further along the path.
      SetDrawPos(fingerCell);
    } else if (!Jellies::CollisionSystem().HitTest(Jelly::BoundsAtPosition(cell), CollisionLayer::Characters)) {
      jellies.DrawJellyAtPosition(drawJelly_, cell);
      SetDrawPos(cell);
      PlayPaintSounds();
      // One painted cell ends the call. From (0, 0) towards (3, 0), with (1, 0) already of this
      // kind, it passes (1, 0), paints (2, 0) and stops there.
      return;
    }
  }
}

void DrawItem::ReplaceJellyAt(Vector2 position) const {
  JellyManager& jellies = Jellies::JellyManager();
  if (jellies.JellyAtPosition(position)) jellies.RemoveJellyAtPosition(position, JellyAnimationFlag::NONE, true);
  jellies.DropJellyAtPosition(drawJelly_, position, JellyAnimationFlag::APPEAR_AS_POPUP, true);
}

void DrawItem::SetDrawPos(Vector2 cell) {
  drawTime_ = Time::Now();
  drawPositionTarget_ = cell;
  // The stroke has moved on, so holding still no longer picks up the kind it started on.
  jellyTypeAtStartDraw_.reset();
  // After a lapse the pen pops up anew at this cell instead of gliding over from its old place.
  if (isDrawing_) return;
  drawStartTime_ = Time::Now();
  drawPosition_ = cell;
}

// Held still on another kind, the pen trembles more and more, then takes that kind and puts the jelly back.
void DrawItem::UpdateColorPicking() {
  // True only if the stamp was made in this very frame, so this relies on TouchUpdate having run
  // earlier in the tick and on Time::Now() staying the same throughout.
  const bool fingerIsDown = drawTime_ == Time::Now();
  if (!jellyTypeAtStartDraw_ || !fingerIsDown) return;

  if (const float held = Since(drawStartTime_); held <= kPickTime) {
    // The swing grows with the time held: at 0.55 seconds it is 15 * 0.4 / 0.8 = 7.5 degrees, and
    // at 0.95 the full 15.
    const float tremble = std::sin(50 * Time::Now()) * 15 * (held - kTrembleStart) / (kPickTime - kTrembleStart);
    PenTransform->SetEuler(PenTransform->Euler() + tremble * kForward);
    return;
  }
  // Emptying the optional in the same step lets the pick happen once for each press and not in
  // every frame that follows.
  SetDrawCompoundType(*std::exchange(jellyTypeAtStartDraw_, std::nullopt));
  const Vector2 center = GridUtils::PositionToCenterGridPosition(drawPositionTarget_);
  ReplaceJellyAt(center);
  Jellies::Particles().FireEffect(Jellies::Particles().ColorPickEffect, Vector3(center, 0));
}

// One stripe for each kind in the paint.
void DrawItem::ShowPaint() {
  const CompoundType paint = DrawCompoundType();
  Material& material = PenBody->OwnMaterial();
  material.SetFloat("_PaintCount", static_cast<float>(paint.FilledCount()));
  for (int slot = 0; slot < paint.FilledCount(); ++slot)
    material.SetVector(kPaints[slot], Jellies::JellyHub().BlueprintForType(paint[slot]).BaseColor);
}

void DrawItem::DrawUpdate() {
  const GameCamera& camera = *GameCamera::Instance();
  // Rises from 0 to 1 in the first 0.22 seconds. After the last stamp it stays at 1 for 0.22
  // seconds, is 0.5 at 0.33 and reaches 0 at 0.44, just before the resting pose takes over at 0.5.
  const float presence = Clamp01(Since(drawStartTime_) / kPopTime) * (1 - Clamp01(Since(drawTime_) / kPopTime - 1));
  drawPosition_ = Lerp(drawPosition_, drawPositionTarget_, 15 * Time::Delta());
  const Vector2 tip = camera.PositionToGuiCamera(drawPosition_ + kTipInCell + DrawOffset * camera.ZoomLevel());

  PenTransform->SetActive(presence >= 0.001f);
  PenTransform->SetPosition({tip, kFlyingDepth});
  PenTransform->SetEuler({15, 180, 270});
  PenTransform->SetLocalScale(DrawScale * Popup(presence));
  SetSparkling(presence >= 0.99f);
}

void DrawItem::PoseResting() {
  const float wiggle = Selected() ? 1 : 0;
  const float phase = 5 * Time::Now();
  const float ease = 5 * Time::Delta();
  // Eased in members of its own and not read back from the pen, whose transform DrawUpdate
  // overwrites during a stroke.
  restingRotation_ = Slerp(restingRotation_, AngleAxis(wiggle * 45 * std::sin(phase), kUp) * originalRotation_, ease);
  restingScale_ = Lerp(restingScale_, originalScale_ * (1 + wiggle * 0.05f * std::cos(phase)), ease);

  PenTransform->SetActive(true);
  PenTransform->SetRotation(restingRotation_);
  // Grows the pen back between 0.5 and 0.72 seconds after the last stamp. As drawTime_ starts at
  // -100, the progress is already clamped to 1 before the first stroke.
  PenTransform->SetLocalScale(restingScale_ * Popup((Since(drawTime_) - kLingerTime) / kPopTime));
  PenTransform->SetLocalPosition(orgPos_ + Jellies::GuiManager().BounceCurve.Evaluate(Since(lastChangeTime_)) * kUp);
  SetSparkling(false);
}

// Called in every frame: the first true fires the effect and later ones only move it. Clearing the
// handle on false lets the next stroke fire a new one.
void DrawItem::SetSparkling(bool sparkling) {
  const Vector3 tip = PenTipTransform->Position();
  if (!sparkling) {
    if (magicEffect_) magicEffect_->Stop();
    magicEffect_ = nullptr;
  } else if (magicEffect_) {
    magicEffect_->SetPosition(tip);
  } else {
    magicEffect_ = Jellies::Particles().FireEffect(Jellies::Particles().PenMagic, tip);
  }
}

}  // namespace kelmo
