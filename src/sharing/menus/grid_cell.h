#pragma once

#include <cstdint>

#include "engine/io/files.h"
#include "engine/math/math.h"
#include "framework/lifecycle/master_behaviour.h"
#include "framework/persistence/data_manager.h"

namespace kelmo {

class HitBox;
class MeshRenderer;
class WorldGrid;

// A cell of the grid of worlds: it slides to its place and wobbles under a finger. This plain one makes a new world.
class GridCell : public MasterBehaviour {
 public:
  static constexpr float animationDuration = 0.24f;

  HitBox* Colli = nullptr;

  virtual void SetActive(bool active);
  // These two leave the cell's state alone.
  void Show() const;
  void Hide() const;

  void SetSelected(bool selected);
  bool IsScrolling() const { return SlideProgress() <= 1; }
  // A jump does not end a slide that is running: that goes on, to the new target.
  void SetTargetLocalPositionAnimated(const Vector3& position, bool animated);

  virtual void SetDeleteMode(bool /*deleteMode*/) {}
  virtual void PerformAction();

 protected:
  void Tick() override;
  // It will jump to its next place, wherever it was before.
  void ForgetPlace();

 private:
  float SlideProgress() const;

  float selectedTime_ = 0;
  bool selected_ = false;
  bool newlyLoaded_ = true;
  float animationStartTime_ = -animationDuration;
  Vector3 startLocalPosition_;
  Vector3 targetLocalPosition_;
};

// The cell of a saved world, with its thumbnail and the trash can that asks twice.
class WorldGridCell final : public GridCell {
 public:
  enum class State { Normal, Delete, DeleteConfirm };

  // Wired by its builder.
  MeshRenderer* screenshotRenderer = nullptr;
  MeshRenderer* blankRenderer = nullptr;  // Shown in place of a thumbnail that is not there.
  SceneObject* trashCan = nullptr;

  kelmo::WorldGrid* WorldGrid = nullptr;
  WorldMetadata Data;

  State CurrentState() const { return state_; }
  void SetCurrentState(State state);

  void SetActive(bool active) override;
  void SetDeleteMode(bool deleteMode) override { SetCurrentState(deleteMode ? State::Delete : State::Normal); }
  void PerformAction() override;

  // Again whenever its file has changed since it was read: a world's picture may be written, or replaced from
  // outside, while the grid is up.
  void LoadScreenshot();
  void PrepareForReuse();

 private:
  void Tick() override;
  void ShowScreenshot(std::shared_ptr<Texture> screenshot);

  State state_ = State::Normal;
  PictureWork::Job<std::optional<Image>> screenshotLoad_;
  std::optional<FileStamp> screenshotRead_;  // The picture's file as it was when it was last read.
};

}  // namespace kelmo
