/*
 * Keeps a placed object's collider, grid cell, view and optional moving platform in step.
 * SetBlueprint shapes the collider, and from then on a move of the collider takes the view along
 * and updates the cell. The view comes and goes through LoadView and UnloadView while the object
 * stays, so calls meant for the view check for it first.
 */
#include "characters/objects/jelly_object.h"

#include "characters/collision/collision_system.h"
#include "characters/objects/jobject_view.h"
#include "characters/objects/moving_platform.h"
#include "engine/io/log.h"
#include "framework/values/grid_utils.h"
#include "framework/values/rect_extensions.h"
#include "interface/world_input/world_input_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

// A face with a behaviour stops whoever comes at it, and nobody else.
CollisionDirection SolidFaces(const JObjectBlueprint& blueprint) {
  // The stopped direction is the mover's, so it is opposite to the face: behaviours on top and
  // left give Down and Right.
  const auto face = [](JellyBehaviour behaviour, CollisionDirection stops) {
    return behaviour == JellyBehaviour::None ? CollisionDirection::None : stops;
  };
  return face(blueprint.TopBehaviour, CollisionDirection::Down) |
         face(blueprint.BottomBehaviour, CollisionDirection::Up) |
         face(blueprint.LeftBehaviour, CollisionDirection::Right) |
         face(blueprint.RightBehaviour, CollisionDirection::Left);
}

CollisionLayer LayerOf(const JObjectBlueprint& blueprint) {
  using enum JObjectBlueprint::CollisionBehaviour;
  // A blueprint's own collision behaviour goes before its faces, which only count when that is
  // None.
  switch (blueprint.ColliderBehaviour) {
    case Blocking:
      return CollisionLayer::BlockingObjects;
    case Collectible:
      return CollisionLayer::CollectibleObjects;
    case Climbable:
      return CollisionLayer::ClimbableObjects;
    case None:
      break;
  }
  return SolidFaces(blueprint) == CollisionDirection::None ? CollisionLayer::Objects
                                                           : CollisionLayer::JellyBehaviourObjects;
}

}  // namespace

JellyObject::JellyObject() = default;

JellyObject::JellyObject(const JObjectBlueprint& blueprint, bool draggedFromGui)
    : DraggedFromGui(draggedFromGui), inGameCamera_(!draggedFromGui) {
  SetBlueprint(&blueprint);
}

JellyObject::~JellyObject() = default;

std::shared_ptr<JellyObject> JellyObject::Clone() const {
  auto clone = std::make_shared<JellyObject>();
  clone->gridPosition_ = gridPosition_;
  clone->State = State;
  clone->MovingObjectState = MovingObjectState;
  // Comes last because it places the collider at the copied cell and builds the platform from the
  // copied state.
  clone->SetBlueprint(blueprint_);
  return clone;
}

bool JellyObject::SetBlueprint(const JObjectBlueprint* blueprint) {
  if (!blueprint || !blueprint->ViewTemplate) {
    Log::Warning("Blueprint {} has no view template", blueprint ? blueprint->Name : "(none)");
    return false;
  }
  blueprint_ = blueprint;

  const JObjectViewTemplate& look = *blueprint->ViewTemplate;
  // Bounds are relative to the anchor corner. A footprint 2 wide with a box of 1 by 1 and
  // BoxCenterY 0.5 gives a box from 0.5 to 1.5 across and from 0 to 1 upwards.
  collider_.SetLocalBounds(Rect::Around({blueprint->Size.x / 2, look.BoxCenterY}, look.BoxSize));
  collider_.SetLayer(LayerOf(*blueprint));
  collider_.CollisionDirection =
      collider_.Layer() == CollisionLayer::JellyBehaviourObjects ? SolidFaces(*blueprint) : CollisionDirection::All;
  collider_.SetPosition(GridPositionToViewPosition(gridPosition_));

  if (blueprint->Type == JObjectType::MovingObject) movingPlatform_ = std::make_shared<MovingPlatform>(*this);
  return true;
}

void JellyObject::ColliderMovedToPosition(Vector2 position) {
  if (view_) view_->UpdateToPositionBasedOnScale(position);
  gridPosition_ = ViewPositionToGridPosition(position);
}

void JellyObject::AddCollider(Realm& realm) {
  realm.CollisionSystem().AddObjectCollider(collider_);
  if (movingPlatform_) movingPlatform_->AddCollider(realm);
}

void JellyObject::RemoveCollider(Realm& realm) {
  realm.CollisionSystem().RemoveObjectCollider(collider_);
  if (movingPlatform_) movingPlatform_->RemoveCollider(realm);
}

void JellyObject::PrepareDestory(Realm& realm) {
  if (movingPlatform_) movingPlatform_->PrepareDestroy(realm);
}

Rect JellyObject::GetGridBounds() const {
  // The footprint starts at the collider's cell and has the blueprint's size, whatever the size of
  // the box. Without a blueprint it has no extent.
  return Rect::At(GridUtils::PositionToGridPosition(collider_.Position()), blueprint_ ? blueprint_->Size : Vector2());
}

bool JellyObject::GridHitTest(const Rect& rect) const { return RectExtensions::HitTest(GetGridBounds(), rect); }

bool JellyObject::GridHitTest(Vector2 point) const { return RectExtensions::HitTest(GetGridBounds(), point); }

JObjectView* JellyObject::CurrentView() const { return view_; }

void JellyObject::LoadView() {
  if (!blueprint_) return;
  if (!view_) MakeView();
  // Each flag is cleared as it is read, so the effect plays once and not again when the view is
  // next loaded. The view is made first because both effects need it.
  if (std::exchange(pendingTapCreateAnimation, false)) AnimateTapCreate();
  if (std::exchange(pendingCreateEffect, false)) FireCreateEffect();
}

void JellyObject::MakeView() {
  view_ = &Root::Instantiate(blueprint_->ViewTemplate->View, {}, Euler(0, 180, 0));
  // The view shares ownership of this object, and shared_from_this only works once a shared_ptr
  // holds it. The root is set before world input learns of the view, because hit tests ask for it.
  view_->SetRootObject(shared_from_this());
  Jellies::InputManager().AddObject(view_->Input);
  // An object out of the inventory is not in the world yet, so neither world hook runs.
  if (DraggedFromGui) return;
  if (LoadedFromDisk) {
    view_->OnLoadInWorld();
  } else {
    view_->OnCreateInWorld();
  }
}

void JellyObject::UnloadView() {
  if (!view_) return;
  view_->OnDeleteObject();
  Jellies::InputManager().RemoveObject(view_->Input);
  view_->Object().Destroy();
  // Forgetting the view lets the next LoadView make a new one.
  view_ = nullptr;
}

void JellyObject::SetInGameCamera(bool inGameCamera) {
  if (!DraggedFromGui || inGameCamera == inGameCamera_) return;
  // Must change before the view is told, as OnCameraChanged reads it to choose which way to
  // convert position and scale.
  inGameCamera_ = inGameCamera;
  if (view_) view_->OnCameraChanged();
}

void JellyObject::AnimateTapCreate() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().PlaceObject);
  if (view_) view_->AnimateTapCreate();
}

void JellyObject::FireCreateEffect() const {
  if (view_)
    Jellies::Particles().FireEffect(Jellies::Particles().CreateObject, {Vector2(Center()), JObjectView::kEffectZ});
}

void JellyObject::MagicTrigger() const {
  if (view_) view_->MagicTrigger();
}

void JellyObject::BounceTrigger() const {
  if (view_) view_->BounceTrigger();
}

void JellyObject::Explode() {
  // A visible object leaves the explosion to its view; an unseen one has nothing to show and is
  // deleted from the realm straight away.
  if (view_) {
    view_->HandleExplosion();
  } else {
    Jellies::CurrentRealm().DeleteObject(*this, kDeleteQuietly);
  }
}

}  // namespace kelmo
