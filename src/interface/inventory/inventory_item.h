#pragma once

#include "characters/objects/jobject_type.h"
#include "framework/lifecycle/master_behaviour.h"
#include "interface/gui/toolbar/gui_jelly.h"
#include "interface/touch/pan_gesture.h"

namespace kelmo {

class JellyObject;

// A place in an inventory list, showing something that can be dragged into the world without ever running out.
class InventoryItem : public MasterBehaviour {
 public:
  virtual CompoundType GetCompoundType() const { return CompoundType::None; }
  virtual JObjectType GetObjectType() const { return JObjectType::None; }

  // Its slot, which is also its touch area: the bounds of its own mesh.
  kelmo::Bounds Bounds() const;
  // It slides there, unless it is hidden or new.
  void SetLocalPosition(Vector3 position);
  void SetTargetScale(float scale) { targetScale_ = scale; }
  // What is being dragged hides only when it is let go.
  virtual void SetHidden(bool hidden) { Object().SetActive(!hidden); }

  // From where the finger pressed to what the item shows, at zoom 1.
  virtual Vector2 PanOffsetFromPan(const PanGesture& pan) = 0;
  // Not while it is hidden, or another finger has what it shows.
  bool CanTakePan() const { return !IsHidden() && !IsDragged(); }
  // What it shows follows the gesture, at that offset, until the finger lifts.
  virtual void TakePan(std::shared_ptr<PanGesture> pan, Vector2 offset) = 0;

 protected:
  virtual bool IsDragged() const = 0;
  void Slide();
  float TargetScale() const { return targetScale_; }
  bool IsHidden() const { return !Object().IsActiveSelf(); }
  static Vector2 OffsetFromPress(Vector2 guiPosition, const PanGesture& pan);

 private:
  Vector3 targetLocalPosition_;
  float targetScale_ = 1;
  bool initialPositionSet_ = false;
};

// Shows a plain or a patterned jelly.
class InventoryJellyItem final : public InventoryItem {
 public:
  void SetType(CompoundType type) { jelly_.SetType(type); }
  CompoundType GetCompoundType() const override { return jelly_.Type(); }
  // The one on the item, or in a finger on its way out.
  kelmo::JellyGroupController& JellyGroupController() { return jelly_.Group(); }

  // Hides it now, and destroys it as soon as no finger has its jelly.
  void Deinit();

  void SetHidden(bool hidden) override;
  Vector2 PanOffsetFromPan(const PanGesture& pan) override;
  void TakePan(std::shared_ptr<PanGesture> pan, Vector2 offset) override;

 private:
  void Tick() override;
  bool IsDragged() const override { return jelly_.IsLifted(); }

  GuiJelly jelly_;
  bool prepareDestroy_ = false;
};

// Shows an object, by way of a real one that belongs to no realm yet.
class InventoryObjectItem final : public InventoryItem {
 public:
  void SetType(JObjectType type);
  JObjectType GetObjectType() const override { return type_; }

  void SetHidden(bool hidden) override;
  Vector2 PanOffsetFromPan(const PanGesture& pan) override;
  void TakePan(std::shared_ptr<PanGesture> pan, Vector2 offset) override;

 private:
  void Tick() override;
  bool IsDragged() const override { return dragged_; }

  // Made when it is first seen: most of the inventory never is.
  JellyObject& ShownObject();
  void Rest();
  void OnObjectRelease();

  JObjectType type_ = JObjectType::None;
  std::shared_ptr<JellyObject> jellyObject_;
  bool dragged_ = false;
};

}  // namespace kelmo
