#pragma once

#include "framework/lifecycle/master_behaviour.h"
#include "interface/layout/screen_align.h"

namespace kelmo {

class GuiNotchPositioner;

// At set-up, puts its owner at the top, bottom or middle of the screen and moves it out of the unsafe area.
// Outside the game scene it does nothing unless it is given a camera.
class GuiPositioner final : public SubComponent {
 public:
  bool StaysInPlace = false;  // For an owner that belongs where its builder put it.
  kelmo::VerticalAlignment VerticalAlignment = VerticalAlignment::Up;
  float offset = 0;                       // Outwards, as in ScreenAlign.
  const kelmo::Camera* Camera = nullptr;  // Null for the game's interface camera.
  bool UseBounds = true;                  // Aligns the owner's edge rather than its origin.
  bool moveWithSafeAreaBasedOnPositionY = false;
  bool moveWithSafeAreaBasedOnPositionX = false;
  bool forceMoveWithSafeAreaLeft = false;  // Off the left edge.
  bool forceMoveWithSafeAreaRight = false;
  bool forceMoveWithSafeAreaDown = false;  // Downwards, off the top edge.
  bool forceMoveWithSafeAreaUp = false;
  float moveScaleFactor = 1;
  const GuiNotchPositioner* notchPositioner = nullptr;  // Null for the game's.

  void Setup() override;

  // How far an owner at the right edge must go to step `shift` aside for the inventory, which a notch pushes in too.
  float ShiftPastInventory(float shift) const;

 private:
  Vector2 SafeAreaMove(Vector2 position) const;
};

// A GuiPositioner for an object that has no other component to carry one.
class Positioner final : public MasterBehaviour {
 public:
  GuiPositioner positioner;

 private:
  void Init() override { AddSubComponent(positioner); }
};

}  // namespace kelmo
