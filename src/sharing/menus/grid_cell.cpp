/*
 * Moves the cells of the world grid on each tick, and carries out what a tap on them asks for. The
 * plain cell slides, wobbles and enters a new world; the cell of a saved world adds the steps of a
 * deletion and a thumbnail loaded in the background. The thumbnail needs repeated calls to
 * LoadScreenshot, as one call starts the load and a later one collects it. PrepareForReuse clears
 * what belongs to the old world before a cell stands for another.
 */
#include "sharing/menus/grid_cell.h"

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "sharing/menus/world_grid.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"
#include "world/audio/jellies_audio_hub_world_select.h"

namespace kelmo {
namespace {

constexpr float kTurnSpeed = 5;
constexpr float kWidestWobble = 15;

Quaternion HalfTurn() { return Euler(0, 180, 0); }
const JelliesAudioHubWorldSelect& Sounds() { return *JelliesAudioHubWorldSelect::Instance(); }

}  // namespace

void GridCell::SetActive(bool active) { Object().SetActive(active); }

void GridCell::Show() const { Object().SetActive(true); }

void GridCell::Hide() const { Object().SetActive(false); }

void GridCell::SetSelected(bool selected) {
  selected_ = selected;
  selectedTime_ = Time::Now();
}

void GridCell::SetTargetLocalPositionAnimated(const Vector3& position, bool animated) {
  targetLocalPosition_ = position;
  // The exchange comes first so that the flag is cleared by a jump too. A new or reused cell thus
  // jumps to its first place, and slides only from then on.
  if (std::exchange(newlyLoaded_, false) || !animated) {
    Object().SetLocalPosition(position);
  } else {
    startLocalPosition_ = Object().LocalPosition();
    animationStartTime_ = Time::Now();
  }
}

void GridCell::PerformAction() { WorldSelect::EnterNewWorld(WorldSelect::PlaySound(Sounds().SelectWorld)); }

void GridCell::Tick() {
  const float progress = SlideProgress();
  // The sine makes the slide quick at first and slow at its end: halfway through, 0.12 seconds in,
  // the cell has covered about 71% of the way. Once the time is up it is held exactly on the
  // target.
  Object().SetLocalPosition(progress < 1 ? Lerp(startLocalPosition_, targetLocalPosition_, std::sin(progress * kPi / 2))
                                         : targetLocalPosition_);

  // The swing of 70 degrees is cut to 15 below, so the target rests at its limit for most of each
  // swing. It first gets there about 0.07 seconds after the selection, when 3 * t is about 0.216.
  // The Slerp softens the change of sides.
  const float swing = selected_ ? 70 * std::sin(3 * (Time::Now() - selectedTime_)) : 0;
  const Quaternion target = Euler(0, 0, std::clamp(swing, -kWidestWobble, kWidestWobble)) * HalfTurn();
  Object().SetRotation(Slerp(Object().Rotation(), target, kTurnSpeed * Time::Delta()));
}

void GridCell::ForgetPlace() {
  newlyLoaded_ = true;
  // With this start, progress is at least 1 at any time from zero on, so no old slide goes on.
  animationStartTime_ = -animationDuration;
}

float GridCell::SlideProgress() const { return (Time::Now() - animationStartTime_) / animationDuration; }

void WorldGridCell::SetCurrentState(State state) {
  state_ = state;
  trashCan->SetActive(state != State::Normal);
}

void WorldGridCell::SetActive(bool active) {
  GridCell::SetActive(active);
  // This hides the can but leaves the state as it is, so a SetDeleteMode that is to show the can
  // must come afterwards.
  if (active) trashCan->SetActive(false);
}

// In delete mode the first tap only warns and moves on to DeleteConfirm, and the second deletes
// the world. SetDeleteMode takes a cell out of DeleteConfirm again.
void WorldGridCell::PerformAction() {
  switch (state_) {
    case State::Normal:
      GameState::PrepareLoadWorld(Data.Id);
      WorldSelect::Instance()->Controller->GotoGame(WorldSelect::PlaySound(Sounds().SelectWorld));
      break;
    case State::Delete:
      WorldSelect::PlaySound(Sounds().DeleteWarning);
      SetCurrentState(State::DeleteConfirm);
      break;
    case State::DeleteConfirm:
      WorldSelect::PlaySound(Sounds().DeleteWorld);
      WorldGrid->DeleteCell(*this);
      break;
  }
}

void WorldGridCell::LoadScreenshot() {
  const std::filesystem::path file = FilePaths::WorldScreenshotPath(Data.Id);
  // While a load is in hand the file's stamp is not looked at, so there is never more than one
  // load for a cell.
  if (screenshotLoad_.IsHanded()) {
    if (!screenshotLoad_.IsDone()) return;
    if (std::optional<Image> screenshot = screenshotLoad_.Take())
      return ShowScreenshot(std::make_shared<Texture>(*std::move(screenshot)));
    ShowScreenshot(nullptr);
    PictureWork::NameUnreadable("The world's picture", LogName(file), "its cell shows none");
    return;
  }
  // A world that has no picture yet is looked for again at the next idle frame. A file that changes while it is
  // read is read again, as its stamp was taken before.
  const std::optional<FileStamp> stamp = StampOf(file);
  if (!stamp || stamp == screenshotRead_) return;
  // The stamp is kept before the outcome is known, so a picture that turns out unreadable is not
  // tried again until its file changes.
  screenshotRead_ = stamp;
  screenshotLoad_ = DataManager::LoadWorldScreenshot(Data.Id);
}

void WorldGridCell::PrepareForReuse() {
  // A load left running would put the old world's picture on the next world's cell, and a stamp
  // left behind would be compared with the next world's file.
  screenshotLoad_.Abandon();
  screenshotRead_.reset();
  SetCurrentState(State::Normal);
  ForgetPlace();
  ShowScreenshot(nullptr);
}

void WorldGridCell::Tick() {
  GridCell::Tick();
  const Quaternion target = state_ == State::DeleteConfirm ? HalfTurn() : Quaternion();
  trashCan->SetLocalRotation(Slerp(trashCan->LocalRotation(), target, kTurnSpeed * Time::Delta()));
}

// Exactly one of the two renderers is on afterwards, and a null texture chooses the blank one.
void WorldGridCell::ShowScreenshot(std::shared_ptr<Texture> screenshot) {
  Data.Screenshot = std::move(screenshot);
  screenshotRenderer->OwnMaterial().SetMainTexture(Data.Screenshot);
  screenshotRenderer->SetEnabled(Data.Screenshot != nullptr);
  blankRenderer->SetEnabled(Data.Screenshot == nullptr);
}

}  // namespace kelmo
