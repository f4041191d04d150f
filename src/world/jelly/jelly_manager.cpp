/*
 * Changes a realm's jellies cell by cell: it reads a cell through its section, works out the
 * connection masks of the cell and its neighbours, and writes both back through
 * SetJellyAtPosition. Drops, painting and plain reconnecting all pass through Reconnect, which
 * writes the neighbours and leaves the centre to its caller. Removal does the same before it
 * clears the cell, so no neighbour stays joined to a gap. The jellies themselves live in the
 * sections; the only state held here is the eyes, which a removal has to take along.
 */
#include "world/jelly/jelly_manager.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/objects/jobject_blueprint.h"
#include "framework/pools/object_pool.h"
#include "framework/values/rect_extensions.h"
#include "interface/gui/gui_manager.h"
#include "interface/inventory/inventory_manager.h"
#include "interface/tools/draw_item.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/jelly_eye.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_hub.h"
#include "world/jelly/magic_manager.h"
#include "world/model/section.h"
#include "world/model/section_manager.h"

namespace kelmo {
namespace {

// From a cell's lower left corner to its middle, and one unit along negative z.
constexpr Vector3 kCellEffectOffset{0.5f, 0.5f, -1};

// The index is a place in Jelly::AllConnections, so slot i of a JellyNeighbours stands for the
// same direction when it is read and when it is written back. The position is brought to its cell
// first: (3.7, 2.2) with an offset of (1, 0) gives (4, 2).
Vector2 NeighbourPosition(Vector2 position, std::size_t index) {
  return GridUtils::PositionToGridPosition(position) +
         JellyConnectionExtensions::PositionOffsetFromConnection(Jelly::AllConnections[index]);
}

// What a recipe makes of the pattern, if any does. The player owns it from now on.
const Blueprint* DiscoverMergeResult(CompoundType pattern) {
  // A recipe with alternatives draws one at random, so it is asked once, and the same result goes
  // to the inventory and to the caller.
  const Blueprint* result = Jellies::JellyHub().JellyMergeDatabase().MergeResultFromCompoundType(pattern);
  if (result) Jellies::InventoryManager().AddItem(result);
  return result;
}

// A jelly with a single filled slot is a plain kind, not a pattern, and is not noted.
void NoteUseOfPattern(CompoundType type) {
  if (type.FilledCount() > 1) Jellies::InventoryManager().AddItem(type);
}

}  // namespace

std::optional<Jelly> JellyManager::JellyAtPosition(Vector2 position) const {
  return realm_.SectionManager().SectionAtPosition(position).JellyAtPosition(position);
}

JellyNeighbours JellyManager::SurroundingJellies(Vector2 position) const {
  JellyNeighbours neighbours;
  for (std::size_t i = 0; i < neighbours.size(); ++i) neighbours[i] = JellyAtPosition(NeighbourPosition(position, i));
  return neighbours;
}

// Acquires a controller from the pool on each call that finds a jelly. It is made from the cell's
// value at that moment, so it must be fetched before the jelly is removed.
JellyController* JellyManager::JellyControllerAtPosition(Vector2 position) const {
  const std::optional<Jelly> jelly = JellyAtPosition(position);
  if (!jelly) return nullptr;
  return Jellies::ObjectPool().AcquireJellyController(jelly->DataAsInt64(),
                                                      GridUtils::PositionToGridPosition(position));
}

void JellyManager::VisitJellyControllersWithinRect(const Rect& rect, CollisionSystem::IColliderVisitor& visitor) const {
  const Vector2i first(rect.Min());
  // The end is exclusive. A rect from (1.2, 0) to (3, 1.5) ends at (3, 2), so it visits columns 1
  // and 2 in rows 0 and 1.
  const Vector2i end(GridUtils::PositionToGridPositionCeiled(rect.Max()));
  for (int y = first.Y; y < end.Y; ++y)
    for (int x = first.X; x < end.X; ++x)
      if (JellyController* controller = JellyControllerAtPosition(Vector2(x, y))) visitor.Visit(controller->Collider());
}

// Tests the whole cell, not the point, so a character that is only partly inside counts.
bool JellyManager::IsCharacterOccupying(Vector2 position) const {
  return realm_.CollisionSystem().HitTest(GridUtils::CellBounds(position), CollisionLayer::Characters);
}

bool JellyManager::IsAllowedToSpawn(Vector2 position) const {
  // The jelly is asked for first, which loads the section and so the objects in it.
  return !JellyAtPosition(position) && !IsCharacterOccupying(position) &&
         !realm_.CollisionSystem().GridObjectHitTestWithinRect(GridUtils::CellBounds(position),
                                                               CollisionLayerMask::AllObjectsMask);
}

bool JellyManager::CanRemoveAtPosition(Vector2 position) const {
  const std::optional<Jelly> jelly = JellyAtPosition(position);
  // Without a jelly the answer depends on an object at this exact point, so true does not promise
  // that there is a jelly to remove.
  if (!jelly) return realm_.CollisionSystem().HitTest(position, CollisionLayerMask::AllObjectsMask);
  // A transport jelly stays put while a character is in its cell; other jellies can be taken from
  // around one.
  return !jelly->IsTransport() || !IsCharacterOccupying(position);
}

void JellyManager::SetJellyAtPosition(const Jelly& jelly, Vector2 position, JellyAnimationFlag animationFlag,
                                      int existingConnections) {
  realm_.SectionManager().SectionAtPosition(position).SetJellyAtPosition(jelly, position, animationFlag,
                                                                         existingConnections);
}

// Writes back the neighbours that changed; the centre is left to the caller.
JellyConnectionResult JellyManager::Reconnect(std::optional<Jelly>& centre, Vector2 position, bool remove) {
  // The old state is kept to compare with, so that only neighbours whose value changed are
  // written. A changed neighbour must still hold a jelly, as it is dereferenced below.
  const JellyNeighbours before = SurroundingJellies(position);
  JellyNeighbours after = before;
  const JellyConnectionResult result = UpdateConnections(centre, after, remove);
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) SetJellyAtPosition(*after[i], NeighbourPosition(position, i));
  return result;
}

// An empty cell still has its neighbours brought up to date; only the write of the centre is left
// out.
void JellyManager::UpdateConnectionsAtPosition(Vector2 position) {
  std::optional<Jelly> centre = JellyAtPosition(position);
  Reconnect(centre, position, false);
  if (centre) SetJellyAtPosition(*centre, position);
}

JellyConnectionResult JellyManager::DropAndGroupJellyAtPosition(const Jelly& jelly, Vector2 position,
                                                                JellyAnimationFlag animationFlag) {
  // The mask it brings may be out of date. It only tells the mesh which shape to start from.
  std::optional<Jelly> placed = Jelly(jelly.CompoundType);
  // Fills in the mask of the placed jelly and writes the neighbours, so the centre is stored once,
  // already joined.
  const JellyConnectionResult result = Reconnect(placed, position, false);
  SetJellyAtPosition(*placed, position, animationFlag, jelly.Connections);
  return result;
}

JellyManager::DropJellyResult JellyManager::DropJellyAtPosition(const Jelly& originalJelly, Vector2 position,
                                                                JellyAnimationFlag animationFlag, bool addToInventory) {
  // The refused jelly is stored nowhere; the effect is all that is left of it.
  if (!IsAllowedToDrop(position)) {
    Jellies::Particles().FireEffect(Jellies::Particles().DestroyJelly, Vector3(position, 0) + kCellEffectOffset);
    return {};
  }

  Jelly jelly = originalJelly;
  if (const std::optional<Jelly> existing = JellyAtPosition(position)) jelly.MergeWithJelly(*existing);
  // False for an empty cell, and also when the jelly below adds nothing to the compound. No recipe
  // is looked up then.
  const bool merged = jelly.CompoundType != originalJelly.CompoundType;

  const Blueprint* discovery = merged ? DiscoverMergeResult(jelly.CompoundType) : nullptr;
  if (const auto* object = dynamic_cast<const JObjectBlueprint*>(discovery)) {
    // The old jelly has to go before the object takes its cell. The removal cannot be refused for
    // a transport jelly here, as a character in the cell has already stopped the drop.
    RemoveJellyAtPosition(position, JellyAnimationFlag::REMOVE_AS_PICKED_UP, true);
    realm_.AddNewObjectAt(GridUtils::PositionToGridPosition(position), *object);
    return {.transformedToObject = true};
  }
  // The whole pattern gives way to the one kind that the recipe makes, and from here on the pen,
  // the inventory and the cell all get that kind.
  if (const auto* kind = dynamic_cast<const JellyBlueprint*>(discovery)) jelly.CompoundType = CompoundType(kind->Type);

  // Only a merge made by hand is celebrated, and taken up by the pen.
  const bool didMerge = merged && (animationFlag == JellyAnimationFlag::APPEAR_AS_MOVED ||
                                   animationFlag == JellyAnimationFlag::APPEAR_AS_NEW);
  if (didMerge) Jellies::GuiManager().DrawItem->SetDrawCompoundType(jelly.CompoundType);
  if (addToInventory) NoteUseOfPattern(jelly.CompoundType);
  return {DropAndGroupJellyAtPosition(jelly, position, didMerge ? JellyAnimationFlag::APPEAR_AS_MERGE : animationFlag),
          didMerge};
}

JellyConnectionResult JellyManager::DrawJellyAtPosition(const Jelly& originalJelly, Vector2 position) {
  // Painting a cell with the jelly it already has writes nothing and reports no connection, so
  // dragging the pen within a cell does not restart the animation.
  if (!IsAllowedToDrop(position) || originalJelly.SameAsJelly(JellyAtPosition(position))) return {};
  return DropAndGroupJellyAtPosition(originalJelly, position, JellyAnimationFlag::APPEAR_WITH_DIRECTION);
}

bool JellyManager::RemoveJellyAtPosition(Vector2 position, JellyAnimationFlag animationFlag, bool playSound) {
  if (!CanRemoveAtPosition(position)) return false;
  Section& section = realm_.SectionManager().SectionAtPosition(position);
  std::optional<Jelly> jelly = section.JellyAtPosition(position);
  if (!jelly) {
    // Reached when the cell has an object but no jelly. The section is still told, but the caller
    // hears that no jelly went.
    section.RemoveJellyAtPosition(position, JellyAnimationFlag::NONE);
    return false;
  }

  // Works from the local copy and takes this cell out of the neighbours' masks.
  Reconnect(jelly, position, true);
  section.RemoveJellyAtPosition(position, animationFlag);
  // Comes after the cell is cleared, so a character that looks at the cell finds it empty.
  NotifyCharactersOfDeletion(position);
  if (playSound) Jellies::Audio().PlayEffect(Jellies::Sounds().JellyDelete);
  // An eye still on the cell goes back to the pool. JellyGroupControllerAtPosition picks its eyes
  // up beforehand, so that they are not released here.
  if (JellyEye* eye = eyes_.PickUpEyeAtPosition(position)) Jellies::ObjectPool().ReleaseJellyEye(eye);
  return true;
}

void JellyManager::PrepareRemoveJellyAtPosition(Vector2 position) {
  const std::optional<Jelly> jelly = JellyAtPosition(position);
  if (!jelly) return;
  NoteUseOfPattern(jelly->CompoundType);

  // UpdateConnections changes what it is given, so it works on copies, and the original is what
  // gets stored again below.
  std::optional<Jelly> loosened = jelly;
  const JellyNeighbours before = SurroundingJellies(position);
  JellyNeighbours after = before;
  UpdateConnections(loosened, after, true);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    // Stores the neighbour as it was, and passes the mask it would have after the removal only as
    // the animation's other shape. Swapping the two would break the connection for real.
    SetJellyAtPosition(*before[i], NeighbourPosition(position, i), JellyAnimationFlag::PREPARE_REMOVE_CONNECTION,
                       after[i]->Connections);
  }
  SetJellyAtPosition(*jelly, position, JellyAnimationFlag::PREPARE_REMOVE);
}

void JellyManager::NotifyCharactersOfDeletion(Vector2 position) const {
  constexpr float kReach = 0.1f;
  // The cell is widened a little so that characters touching it from outside, such as one standing
  // on the jelly, are told as well.
  realm_.CollisionSystem().VisitCollidersWithinRect(RectExtensions::Expand(GridUtils::CellBounds(position), kReach),
                                                    CollisionLayer::Characters, [](ICollider& collider) {
                                                      // Gives null for a collider whose owner is not a
                                                      // JCharacterController; that one is passed over.
                                                      if (auto* character = collider.OwnerAs<JCharacterController>())
                                                        character->JellyWasRemovedNearby();
                                                    });
}

bool JellyManager::TapJellyAtPosition(Vector2 position) const {
  const std::optional<Jelly> jelly = JellyAtPosition(position);
  if (!jelly || jelly->Behaviour() != JellyBehaviour::Magic) return false;
  Jellies::MagicManager().StartMagic(position);
  return true;
}

void JellyManager::AddEyeAtPositionFollowingCharacter(Vector2 position, JCharacterId character) {
  AddEyeAtPosition(position).FollowCharacter(character);
}

}  // namespace kelmo
