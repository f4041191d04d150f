#pragma once

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class JObjectView;
class PanGesture;

// How world input finds an object under a finger, and hands it taps and drags.
class JObjectInput final : public SubComponent {
 public:
  explicit JObjectInput(JObjectView& view) : view_(view) {}

  bool CanAcceptPanAt(Vector2 panPosition) const;
  void TakePan(std::shared_ptr<PanGesture> pan);
  void ReleasePan() { Pan.reset(); }

  // The footprint; never over the interface.
  bool GridHitTest(Vector2 position) const;
  // The box.
  bool HitTest(Vector2 position) const;

  // A tap and a double tap. Only an object at rest in the world answers.
  void OnPrepareDelete();
  void DeleteObject();

  std::string ToString() const;

  std::shared_ptr<PanGesture> Pan;
  Vector2 PanOffset;  // Where the finger holds the view, in the interface's units.

 private:
  bool IsAtRestInWorld() const;

  JObjectView& view_;
};

}  // namespace kelmo
