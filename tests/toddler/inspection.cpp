/*
 * Compares the open world with its own rules and answers with the first broken one. For each
 * section in the camera's view it checks how the jellies are joined, where the objects stand and
 * what was saved; then it looks for characters still held, jellies not given back and objects left
 * in the air. It has to run when fingers are up, things have settled and the game has saved, or
 * ordinary play would read as damage.
 */
#include "toddler/inspection.h"

#include <fmt/format.h>

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_blueprint.h"
#include "characters/objects/jobject_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/section_io.h"
#include "framework/pools/object_pool.h"
#include "interface/inventory/inventory_manager.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_connector.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/section.h"
#include "world/model/section_default.h"
#include "world/model/section_manager.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

using Fault = std::optional<std::string>;

// Works out each jelly's joins again from its neighbours and compares the result with what is
// stored. Empty cells are passed over.
Fault InspectJellies(const Section& section) {
  const JellyManager& jellies = Jellies::JellyManager();
  for (int index = 0; index < section.Matrix().Length(); ++index) {
    const Vector2 cell = section.JellyGridIndexToPosition(index);
    const std::optional<Jelly> stored = section.JellyAtPosition(cell);
    if (!stored) continue;
    // Made from the type alone, so that no stored join gets into the comparison.
    std::optional<Jelly> afresh = Jelly(stored->CompoundType);
    // Asked of the manager and not of the section, so that a cell at the border is joined to
    // jellies across it.
    JellyNeighbours neighbours = jellies.SurroundingJellies(cell);
    UpdateConnections(afresh, neighbours, false);
    if (afresh != stored) return fmt::format("The jelly at {} is joined wrongly.", Vector2i(cell).ToString());
  }
  return {};
}

// Looks in the other realm for an object of the same type on the same cell. Both realms are taken
// to share one grid.
bool HasTwin(const JellyObject& object) {
  const Realm& other = Jellies::CurrentWorld().GetNotCurrentRealm();
  const auto& objects = other.SectionManager().SectionAtPosition(object.GridPosition().ToVector2()).Objects();
  return std::ranges::any_of(objects, [&](const auto& twin) {
    return twin->Type() == object.Type() && twin->GridPosition() == object.GridPosition();
  });
}

Fault InspectObjects(const Section& section) {
  for (const auto& object : section.Objects()) {
    const auto fault = [&](std::string_view what) {
      return fmt::format("The {} at {} {}.", object->Blueprint()->Name, object->GridPosition().ToString(), what);
    };
    const Rect footprint = object->GetGridBounds();
    // The grid position alone decides the section; the footprint may reach over its border.
    if (!section.Bounds().Contains(object->GridPosition().ToVector2())) return fault("is in the wrong section");
    if (Jellies::CollisionSystem().HitTest(footprint, CollisionLayer::Jellies)) return fault("is in a solid jelly");
    // The object's own collider is counted too, so a sound one has exactly one sharer. None means
    // that it is missing from the collision system; two with no other object named mean that it is
    // in there twice, which reads "overlaps itself".
    int sharers = 0;
    std::string others;
    const auto count = [&](JellyObject& sharer) {
      ++sharers;
      if (&sharer != object.get())
        others += fmt::format(" a {} at {}", sharer.Blueprint()->Name, sharer.GridPosition().ToString());
    };
    Jellies::CollisionSystem().GridObjectsWithinRect(footprint, CollisionLayerMask::AllObjectsMask, count);
    if (sharers == 0) return fault("has no collider");
    if (sharers > 1) return fault(fmt::format("overlaps{}", others.empty() ? " itself" : others));
    // A view is asked for only while the section is visible.
    if (section.Visible() && !object->CurrentView()) return fault("is invisible");
    if (object->Blueprint()->DoubleRealmObject && !HasTwin(*object)) return fault("leads nowhere");
  }
  return {};
}

// A radio that follows another's switch is saved only when its section is saved for some other reason.
SectionRecord WithRadiosOff(SectionRecord section) {
  // Works on a copy. Both sides of the comparison go through here, so a radio's switch drops out
  // while its other fields still count.
  for (JObjectRecord& object : section.objects) {
    if (object.type == JObjectType::Radio) object.toggleOn = false;
  }
  return section;
}

Fault InspectFile(const Section& section) {
  const Realm& realm = section.OwningRealm();
  const auto saved = DataManager::LoadSection(realm.World().Id(), realm.Id(), section.ColumnRow()).record;
  // A section with no saved record has to match the default for its realm and place, so a change
  // that was never saved is found as well.
  const SectionRecord expected = saved ? *saved : DefaultSection(realm.IsOutdoors(), section.ColumnRow());
  if (WithRadiosOff(section.ToRecord()) == WithRadiosOff(expected)) return {};
  return fmt::format("Section {} is not what was saved of it.", section.ColumnRow().ToString());
}

Fault InspectViews() {
  // The walk goes on after a fault, so a later one takes the place of an earlier one.
  Fault fault;
  Scenes::All().ForEachInChildren<JObjectView>([&](const JObjectView& view) {
    JellyObject* object = view.RootObject();
    if (!view.Object().IsActive() || !object || !view.InGameCamera()) return;
    // An object is at rest when its view has stopped moving and the section at its place holds it.
    // A view that fails either was dropped or dragged without ever being put down.
    if (view.IsMoving() || !Jellies::CurrentRealm().SectionManager().SectionOf(*object).Holds(*object))
      fault = fmt::format("A {} hangs in the air.", object->Blueprint()->Name);
  });
  return fault;
}

}  // namespace

Fault InspectWorld() {
  std::vector<Section*> sections;
  Jellies::CurrentRealm().SectionManager().SectionsInRect(GameCamera::Instance()->GetFrustum(), sections);
  for (const Section* section : sections)
    for (const auto inspect : {InspectJellies, InspectObjects, InspectFile})
      if (Fault fault = inspect(*section)) return fault;

  for (const JCharacterController* character : Jellies::CharacterManager().CharacterControllers)
    if (character && character->IsBeingDragged()) return "A character is held by no finger.";

  // The toolbar, its toggle and the inventory keep one for each jelly that they show.
  const InventoryManager& owned = Jellies::InventoryManager();
  // With 20 jelly types and 3 patterns, 27 may be out on loan and a 28th is a fault. Fewer are
  // accepted.
  const int shown = 4 + static_cast<int>(owned.JellyTypes.size()) + owned.PatternJellies.Count();
  if (Jellies::ObjectPool().LentJellyControllerCount() > shown) return "Jellies were borrowed and not given back.";
  return InspectViews();
}

}  // namespace kelmo
