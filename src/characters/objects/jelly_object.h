#pragma once

#include <cstdint>
#include <memory>

#include "characters/collision/collider.h"
#include "characters/objects/jobject_blueprint.h"
#include "engine/math/bounds.h"
#include "engine/scene/handle.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class JObjectView;
class MovingPlatform;
class Realm;

// One placed object: its type, its cell, its collider and the little that is saved of it. It has a view only while
// it can be seen. Always made with std::make_shared: its section and its view both hold it.
class JellyObject final : public IColliderOwner, public std::enable_shared_from_this<JellyObject> {
 public:
  // Two cells to each side.
  static constexpr std::uint8_t DefaultMovementGridPosition = 18;

  struct PersistentState {
    bool ToggleOn = false;
  };

  // A moving platform's timing and path.
  struct MovingObjectPersistentState {
    std::uint8_t Timeslot = 0;
    std::uint8_t MovementGridPosition = DefaultMovementGridPosition;
  };

  // For loading: set the cell and the states, and the blueprint last.
  JellyObject();
  JellyObject(const JObjectBlueprint& blueprint, bool draggedFromGui);
  ~JellyObject() override;

  // The same type, cell and states, with no view.
  std::shared_ptr<JellyObject> Clone() const;

  const JObjectBlueprint* Blueprint() const { return blueprint_; }
  // Builds the collider at the anchor cell, and a platform's board from its saved state. Refuses, with a warning,
  // a blueprint that is missing or has no view template; the object is of no use then.
  bool SetBlueprint(const JObjectBlueprint* blueprint);
  JObjectType Type() const { return blueprint_ ? blueprint_->Type : JObjectType::None; }

  PrimitiveCollider& Collider() override { return collider_; }
  const PrimitiveCollider& Collider() const { return collider_; }
  void ColliderMovedToPosition(Vector2 position) override;
  MovingPlatform* GetMovingPlatform() const { return movingPlatform_.get(); }

  void AddCollider(Realm& realm);
  // A platform goes on moving until PrepareDestory, which is for an object that leaves the realm for good.
  void RemoveCollider(Realm& realm);
  void PrepareDestory(Realm& realm);

  // The anchor: the lower left cell of the footprint. Setting it moves neither collider nor view.
  Vector2i GridPosition() const { return gridPosition_; }
  void SetGridPosition(Vector2i cell) { gridPosition_ = cell; }
  static Vector2 GridPositionToViewPosition(Vector2i cell) { return cell.ToVector2(); }
  static Vector2i ViewPositionToGridPosition(Vector2 point) { return Vector2i(point); }

  // Of the box, which may be smaller than the footprint.
  Vector3 Center() const { return {gridPosition_.Add(collider_.LocalBounds().Center()), 0}; }
  Vector3 Size() const { return {collider_.LocalBounds().Size(), 0}; }

  // The footprint. Its edges do not count.
  Rect GetGridBounds() const;
  bool GridHitTest(const Rect& rect) const;
  bool GridHitTest(Vector2 point) const;

  JObjectView* CurrentView() const;
  void LoadView();
  void UnloadView();

  // False while the object lies in the inventory or is carried over the interface.
  bool InGameCamera() const { return inGameCamera_; }
  void SetInGameCamera(bool inGameCamera);

  void AnimateTapCreate();
  void FireCreateEffect() const;

  // Without a view only an explosion has any effect.
  void MagicTrigger() const;
  void BounceTrigger() const;
  void Explode();

  PersistentState State;
  MovingObjectPersistentState MovingObjectState;
  bool LoadedFromDisk = false;
  bool DraggedFromGui = false;  // Out of the inventory, and not yet put down.
  float GuiZPos = 0;            // The view's depth over the interface.
  // Played at the next LoadView.
  bool pendingCreateEffect = false;
  bool pendingTapCreateAnimation = false;

 private:
  void MakeView();

  Vector2i gridPosition_;
  const JObjectBlueprint* blueprint_ = nullptr;
  PrimitiveCollider collider_{*this, {}, {}, CollisionLayer::Objects};
  Handle<JObjectView> view_;
  bool inGameCamera_ = true;
  std::shared_ptr<MovingPlatform> movingPlatform_;
};

}  // namespace kelmo
