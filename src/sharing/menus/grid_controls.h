#pragma once

#include <optional>

#include "interface/gui/buttons/base_button.h"

namespace kelmo {

class WorldGrid;

// One of the dots under the grid.
class PageIndicator final : public MasterBehaviour {
 public:
  SceneObject* ActiveDot = nullptr;

  void SetSelected(bool selected) const;
};

// Turns a page of the grid, and shrinks away while there is none to turn to.
class WorldPageButton final : public BaseButton {
 public:
  static constexpr float MIN_SCALE = 0.3f;

  kelmo::WorldGrid* WorldGrid = nullptr;
  int Direction = 1;  // 1 for the next page, anything else for the one before.

  void SetActive(bool active, bool animated);
  void PerformAction() override;

 private:
  void Tick() override;

  bool active_ = true;
};

// Switches the grid's delete mode, and turns round to show which way it stands.
class DeleteModeToggleButton final : public BaseButton {
 public:
  kelmo::WorldGrid* WorldGrid = nullptr;

  void SetDeleteMode(bool deleteMode);
  void PerformAction() override;

 private:
  void Tick() override;

  std::optional<Quaternion> targetRotation_;
};

// Leads from the grid back to the start screen.
class WorldGridHomeButton final : public BaseButton {
 public:
  void PerformAction() override;
};

}  // namespace kelmo
