/*
 * Records unlocked jelly kinds, object types and recently used patterned jellies, and passes
 * additions on to the interface. Blueprints are told apart by dynamic_cast, and HasItem guards
 * AddItem so that neither list gets a type twice through it. Patterns take another path: they go
 * into a bounded cache, and the inventory panel is handed the full set again.
 */
#include "interface/inventory/inventory_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "characters/objects/jobject_blueprint.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory.h"
#include "world/jellies.h"
#include "world/jelly/jelly_blueprint.h"

namespace kelmo {

// A null blueprint fails both casts and counts as not owned; AddItem then falls through its own
// casts and does nothing.
bool InventoryManager::HasItem(const Blueprint* item) const {
  if (const auto* kind = dynamic_cast<const JellyBlueprint*>(item))
    return std::ranges::count(JellyTypes, kind->Type) > 0;
  const auto* object = dynamic_cast<const JObjectBlueprint*>(item);
  return object && std::ranges::count(JObjectTypes, object->Type) > 0;
}

void InventoryManager::AddItem(const Blueprint* item) {
  if (HasItem(item)) return;
  if (const auto* kind = dynamic_cast<const JellyBlueprint*>(item)) {
    JellyTypes.push_back(kind->Type);
    Jellies::GuiManager().AddInventoryItem(kind->Type);
  } else if (const auto* object = dynamic_cast<const JObjectBlueprint*>(item)) {
    JObjectTypes.push_back(object->Type);
    Jellies::GuiManager().AddInventoryItem(object->Type);
  }
}

void InventoryManager::AddItems(std::span<const CompoundType> patternJellies) {
  bool added = false;
  for (const CompoundType pattern : patternJellies) {
    // A pattern still in the cache is not added again. One that is new sets the flag, so a batch
    // of five new patterns refreshes the panel once, after the loop.
    if (PatternJellies.Get(pattern.RawValue()) != CompoundType::None) continue;
    PatternJellies.Add(pattern.RawValue(), pattern);
    added = true;
  }
  if (added) Jellies::GuiManager().Toolbar->Inventory->UpdatePatternedItems(PatternJellies.AllValuesAsList());
}

std::string InventoryManager::ToString() const {
  return fmt::format("Inventory items {} jellies {} patterns {}", JObjectTypes.size(), JellyTypes.size(),
                     PatternJellies.Count());
}

}  // namespace kelmo
