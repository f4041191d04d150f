/*
 * Adds objects to one layer of a world and removes them, keeping the twins of double realm objects
 * in step with the other layer. Adding loads the sections around the footprint, looks for
 * obstacles, clears what may be replaced, places the twin and only then hands the object to its
 * section. Every removal ends in DeleteObject, which takes the object out of the section that
 * holds it. The realm also drives its managers each frame, and RealmSetup must have created them
 * first.
 */
#include "world/model/realm.h"

#include <array>
#include <vector>

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "characters/objects/moving_platform.h"
#include "engine/io/log.h"
#include "framework/orders/order_manager.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/radio_manager.h"
#include "world/audio/simply_audio.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/crumble_manager.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/lifted_work.h"
#include "world/model/section.h"
#include "world/model/section_manager.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

constexpr float kCollectibleRespawnSeconds = 5;

using Objects = std::vector<std::shared_ptr<JellyObject>>;

// Collected first: whatever is then done to one of them may change the lists being walked.
Objects ObjectsWithin(const Realm& realm, const Rect& rect) {
  // These are owning pointers, so an object that its section lets go of midway stays alive until
  // the list is gone.
  Objects found;
  realm.CollisionSystem().GridObjectsWithinRect(rect, CollisionLayerMask::AllObjectsMask, [&](JellyObject& object) {
    found.push_back(object.shared_from_this());
  });
  return found;
}

// Relies on the second half of the enum repeating the failures in the same order:
// CharacterBlockedCreation is 1 and ResultCount 6, giving 7, OtherRealmCharacterBlockedCreation.
// Never pass Success, which would become ResultCount itself.
Realm::AddObjectResult AsOtherRealmResult(Realm::AddObjectResult result) {
  return static_cast<Realm::AddObjectResult>(static_cast<int>(result) +
                                             static_cast<int>(Realm::AddObjectResult::ResultCount));
}

}  // namespace

std::string_view ToString(Realm::AddObjectResult result) {
  // Indexed by the enum's value, so a new result needs its name at the same place. A value beyond
  // the end makes at() throw.
  static constexpr std::array kNames = {"Success",
                                        "CharacterBlockedCreation",
                                        "ObjectBlockedCreation",
                                        "JellyBlockedCreation",
                                        "SectionNotFound",
                                        "OutsideWorldBoundary",
                                        "ResultCount",
                                        "OtherRealmCharacterBlockedCreation",
                                        "OtherRealmObjectBlockedCreation",
                                        "OtherRealmJellyBlockedCreation",
                                        "OtherRealmSectionNotFound",
                                        "OtherRealmOutsideWorldBoundary"};
  return kNames.at(static_cast<std::size_t>(result));
}

Realm::Realm(kelmo::World& world, int id, bool outdoors) : world_(world), id_(id), outdoors_(outdoors) {}

// Defined here because the unique_ptr members need the complete manager types to delete them, and
// the header only declares those.
Realm::~Realm() = default;

void Realm::RealmSetup() {
  // Members are destroyed in reverse order of declaration, so the section manager, declared first,
  // outlives the other managers.
  sectionManager_ = std::make_unique<kelmo::SectionManager>(*this);
  jellyManager_ = std::make_unique<kelmo::JellyManager>(*this);
  collisionSystem_ = std::make_unique<kelmo::CollisionSystem>(*this);
  crumbleManager_ = std::make_unique<kelmo::CrumbleManager>(*this);
  radioManager_ = std::make_unique<kelmo::RadioManager>();
  movingPlatformManager_ = std::make_unique<kelmo::MovingPlatformManager>();
}

void Realm::Update() {
  crumbleManager_->Update();
  CheckForCollectibles();
  radioManager_->Update();
  jellyManager_->Update();
}

void Realm::LateUpdate() { movingPlatformManager_->Update(); }

void Realm::OnLeaveRealm() { radioManager_->ClearAllRadios(); }

bool Realm::IsCurrent() const { return world_.CurrentRealmId() == id_; }

// The first obstacle found decides the result, so a footprint that meets a character and also
// leaves the world reports the character. Characters are tested against the collider, everything
// else against the grid footprint. The world's edge is checked whatever the flags say.
Realm::AddObjectResult Realm::FindObstacle(JellyObject& object, AddObjectObstacles obstacles) const {
  const Rect footprint = object.GetGridBounds();
  if (obstacles.failOnCharacter && collisionSystem_->HitTest(object.Collider().Bounds(), CollisionLayer::Characters))
    return AddObjectResult::CharacterBlockedCreation;
  if (obstacles.failOnObject &&
      collisionSystem_->GridObjectHitTestWithinRect(footprint, CollisionLayerMask::AllObjectsMask))
    return AddObjectResult::ObjectBlockedCreation;
  if (obstacles.failOnJelly && collisionSystem_->HitTest(footprint, CollisionLayerMask::AllJelliesMask))
    return AddObjectResult::JellyBlockedCreation;
  if (!CollisionSystem::IsBoundsWithinWorldBounds(footprint)) return AddObjectResult::OutsideWorldBoundary;
  return AddObjectResult::Success;
}

// An object that reaches into the footprint may stand in a section beside it. Around the camera those are loaded
// anyway, but a twin goes into the realm out of view, which has only the sections that something asked for.
void Realm::LoadSectionsReaching(const Rect& footprint) {
  // Objects extend from their position towards larger coordinates, so the search grows only at the
  // low end. If the largest were 3 wide, reach would be 2: for a footprint starting at x = 10, an
  // object at x = 8 covers 8 to 10 and is found. The list is thrown away, as only the loading
  // matters.
  const Vector2 reach = Jellies::JObjects().LargestSize() - Vector2(1);
  std::vector<Section*> sections;
  sectionManager_->SectionsInRect(Rect::MinMax(footprint.Min() - reach, footprint.Max()), sections);
}

Realm::AddObjectResult Realm::TryAddObject(JellyObject& object, AddObjectOptions options, AddObjectObstacles obstacles,
                                           bool addOtherRealm) {
  // Loaded before anything is asked, or the objects in it would not be found.
  Section& section = sectionManager_->SectionAtPosition(object.Collider().Position());
  LoadSectionsReaching(object.GetGridBounds());
  if (const AddObjectResult result = FindObstacle(object, obstacles); result != AddObjectResult::Success) return result;

  // Reached only after the obstacle check, so a refusal by this realm deletes nothing. Quiet
  // deletion still removes twins.
  DeleteCollidingObjects(object.GetGridBounds(), options.fromBulkPlacement ? kDeleteQuietly : DeleteObjectOptions());
  // The twin goes first: if the other realm refuses it, the object is not added here either,
  // though the footprint is already cleared. Passing false for addOtherRealm stops the twin from
  // asking for a twin of its own. It keeps userCreated but not the other options, so it appears
  // without the create effect.
  if (addOtherRealm && object.Blueprint()->DoubleRealmObject) {
    const AddObjectResult result = world_.GetOtherRealm(*this).TryAddObject(
        *object.Clone(), {.userCreated = options.userCreated}, obstacles, false);
    if (result != AddObjectResult::Success) {
      Log::Warning("failed to add double realm object");
      return AsOtherRealmResult(result);
    }
  }
  section.AddObject(object, options);
  return AddObjectResult::Success;
}

Realm::AddObjectResult Realm::AddObject(JellyObject& object, AddObjectOptions options) {
  const bool blocking = object.Blueprint()->ColliderBehaviour == JObjectBlueprint::CollisionBehaviour::Blocking;
  // Only a character can block here, and only for a blocking object; objects and jellies in the
  // way are cleared. A non-blocking object outside the world is refused without a log entry, while
  // a blocking one there is logged as an error.
  const AddObjectResult result = TryAddObject(object, options, {.failOnCharacter = blocking});
  if (result == AddObjectResult::CharacterBlockedCreation)
    DeleteObject(object);
  else if (result != AddObjectResult::Success && (blocking || result != AddObjectResult::OutsideWorldBoundary))
    Log::Error("Expected success while calling Realm::AddObject, but got {}", ToString(result));
  return result;
}

std::shared_ptr<JellyObject> Realm::AddNewObjectAt(Vector2 position, const JObjectBlueprint& blueprint) {
  auto object = std::make_shared<JellyObject>(blueprint, false);
  // Must come before AddObject, which picks the section from the collider's position.
  object->Collider().SetPosition(position);
  AddObject(*object, {.asNew = true, .userCreated = true});
  return object;
}

void Realm::DeleteObject(JellyObject& object, DeleteObjectOptions options) {
  // Twins are removed only from the current realm's side. Deleting an object in the realm out of
  // view leaves its twin standing.
  if (options.deleteGhost && IsCurrent()) DeleteGhost(object);
  if (object.CurrentView()) {
    if (options.fireEffect) Jellies::Particles().FireEffect(Jellies::Particles().DestroyJelly, object.Center());
    if (options.playSound) Jellies::Audio().PlayEffect(Jellies::Sounds().DeleteObject);
  }
  // Comes last because the section may hold the last owning pointer. A caller that needs the
  // object afterwards must own it too.
  sectionManager_->SectionOf(object).RemoveObject(object, options.hideView);
}

Lift Realm::LiftObject(JellyObject& object) {
  // Recorded before the deletion below, while the object still stands in its place. For a double
  // realm object both realms keep the same lift, so the saves of each can put it back.
  auto lift =
      std::make_shared<const LiftedWork>(LiftedWork{.object = RecordOf(object), .footprint = object.GetGridBounds()});
  sectionManager_->KeepWhileLifted(lift);
  if (object.Blueprint()->DoubleRealmObject) world_.GetOtherRealm(*this).SectionManager().KeepWhileLifted(lift);
  DeleteObject(object, {.fireEffect = false, .playSound = false, .hideView = false});
  return lift;
}

void Realm::DeleteGhost(JellyObject& object) {
  if (!object.Blueprint()->DoubleRealmObject) return;
  Realm& other = world_.GetOtherRealm(*this);
  other.SectionManager().SectionAtPosition(object.Collider().Position());  // Loads the twin.
  // Other objects may overlap the same bounds in that realm, so type and grid position must both
  // match. Turning deleteGhost off keeps the deletion from coming back here for the original.
  for (const auto& twin : ObjectsWithin(other, object.GetGridBounds()))
    if (twin->Type() == object.Type() && twin->GridPosition() == object.GridPosition())
      other.DeleteObject(*twin, {.fireEffect = false, .playSound = false, .deleteGhost = false});
}

bool Realm::DeleteCollidingObjects(const Rect& rect, DeleteObjectOptions options) {
  const Objects doomed = ObjectsWithin(*this, rect);
  for (const auto& object : doomed) DeleteObject(*object, options);
  return !doomed.empty();
}

bool Realm::DeleteObjectsAtPosition(Vector2 worldPosition, DeleteObjectOptions options) {
  return DeleteCollidingObjects(GridUtils::CellBounds(worldPosition), options);
}

void Realm::MagicTriggerObjectAt(Vector2 worldPosition) const {
  // An object beside several lit cells is triggered once for each of them.
  for (const auto& object : ObjectsWithin(*this, GridUtils::CellBounds(worldPosition))) object->MagicTrigger();
}

void Realm::CheckForCollectibles() {
  for (const JCharacterController* character : world_.CharacterManager().CharacterControllers) {
    // The list may hold null entries.
    if (!character || character->IsTeleporting() || !character->Active()) continue;
    Objects touched;
    collisionSystem_->VisitCollidersWithinRect(
        character->IsCrouching() ? character->GetCrouchBounds() : character->GetFullBounds(),
        CollisionLayer::CollectibleObjects,
        [&](ICollider& collider) { touched.push_back(collider.OwnerAs<JellyObject>()->shared_from_this()); });

    for (const auto& object : touched) {
      // The respawn is ordered by type, realm and position rather than by the object, which is
      // being picked up.
      world_.OrderManager().PlaceOrder<PickupOrder>().Init(*object);
      world_.OrderManager().PlaceOrder<SpawnObjectOrder>().Init(object->Type(), id_, object->Collider().Position(),
                                                                kCollectibleRespawnSeconds);
    }
  }
}

// Setters must call this before they write: it refuses null and marks the section for saving. The
// mark is set even if the new value equals the old.
bool Realm::PrepareStateChange(JellyObject* object) {
  if (!object) {
    Log::Warning("Can't set state without object");
    return false;
  }
  sectionManager_->SectionOf(*object).DiskDirty = true;
  return true;
}

void Realm::ToggleObject(JellyObject& object) {
  if (PrepareStateChange(&object)) object.State.ToggleOn = !object.State.ToggleOn;
}

void Realm::SetObjectTimeslot(JellyObject* object, std::uint8_t timeslot) {
  if (PrepareStateChange(object)) object->MovingObjectState.Timeslot = timeslot;
}

void Realm::SetObjectMovementGridPosition(JellyObject* object, std::uint8_t movementGridPosition) {
  if (PrepareStateChange(object)) object->MovingObjectState.MovementGridPosition = movementGridPosition;
}

void Realm::UpdateSectionBoundaries(const Section& section) {
  Log::Warning("Repairing corrupt section boundaries");
  for (int index = 0; index < section.Matrix().Length(); ++index) {
    const auto [x, y] = section.Matrix().IToXY(index);
    // Only edge cells have neighbours in other sections, so the inner ones are skipped. In a 16 by
    // 16 section that would leave 60 of 256 cells to join again.
    if (x == 0 || y == 0 || x == kSectionSize.X - 1 || y == kSectionSize.Y - 1)
      jellyManager_->UpdateConnectionsAtPosition(section.JellyGridIndexToPosition(index));
  }
}

}  // namespace kelmo
