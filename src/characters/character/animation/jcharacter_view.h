#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// Turns, hides and shows a character's model.
class JCharacterView final : public SubComponent {
 public:
  void FaceLeft() { Face(-1, FaceAngle - 90); }
  void FaceRight() { Face(1, FaceAngle - 90); }
  // The plain right-facing pose: the ladder clips turn the body away themselves.
  void FaceBack() { Face(1, 0); }

  // A head is wider than the collider. Each frame: eases the figure back from a wall, or forward again.
  void KeepNoseOut(bool atWall) const;

  void Hide() { SetShown(false); }
  void Show() { SetShown(true); }
  Vector3 Center() const;

  // Holds the model, which faces +z. No clip moves it, and its parent carries the mirror and the quarter turn.
  SceneObject* RootBone = nullptr;
  SceneObject* ChestTransform = nullptr;  // Swimmers' bubbles are attached here.
  float FaceAngle = 90;                   // 90 is side on.

 private:
  void Face(float side, float extraTurn) const;
  void SetShown(bool shown) const;
};

}  // namespace kelmo
