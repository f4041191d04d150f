#pragma once

#include <memory>
#include <optional>

#include "engine/math/math.h"
#include "framework/values/compound_type.h"

namespace kelmo {

class JellyGroupController;
class PanGesture;

// The jelly that sits on a toolbar or inventory item. It can be dragged into the world any number of times: each
// one that is dropped there is replaced by a new one.
class GuiJelly {
 public:
  // After a drag it is back on its item at once: the one that came back, or the new one that takes the place of a
  // jelly dropped into the world.
  GuiJelly() = default;
  // After a drag it eases onto its item: from where it was let go, or, for the new one, from this far from its place.
  explicit GuiJelly(Vector2 freshStart) : freshStart_(freshStart) {}

  CompoundType Type() const { return type_; }
  void SetType(CompoundType type);

  // Puts it on its item, unless a finger has it. Call it every frame.
  void Rest(const Vector3& center, float scale = 1);
  // A jelly that is being dragged hides only when it is let go.
  void SetHidden(bool hidden);

  // It follows the gesture until the finger lifts, and is then dropped into the world or comes back.
  void Lift(std::shared_ptr<PanGesture> pan);
  bool IsLifted() const { return lifted_; }

  // Made on first use. The type must have been set.
  JellyGroupController& Group();
  void Discard();

 private:
  void OnRelease(const Vector3& gamePosition);
  void ComeBack();
  void MakeFreshOne();

  std::optional<Vector2> freshStart_;
  CompoundType type_;
  std::shared_ptr<JellyGroupController> group_;
  Vector3 center_;
  float scale_ = 1;
  bool hidden_ = false;
  bool lifted_ = false;
};

}  // namespace kelmo
