/*
 * Two independent helpers: one adds each merge-result jelly and each object blueprint to the
 * inventory, the other trims the heap.
 */
#include "framework/qa/qa_other_tools.h"

#include <malloc.h>

#include "characters/objects/jobject_blueprint.h"
#include "characters/objects/jobject_hub.h"
#include "interface/inventory/inventory_manager.h"
#include "world/jellies.h"
#include "world/jelly/jelly_blueprint.h"
#include "world/jelly/jelly_hub.h"

namespace kelmo::QAOtherTools {

void AddAllItemsToInventory() {
  InventoryManager& inventory = Jellies::InventoryManager();
  for (const JellyBlueprint* kind : Jellies::JellyHub().GetMergeResultJellyBlueprints()) inventory.AddItem(kind);
  for (const JObjectBlueprint* object : Jellies::JObjects().GetAllBlueprints()) inventory.AddItem(object);
}

// The argument is the free space to keep at the top of the heap; zero keeps as little as possible.
void CollectGarbage() { malloc_trim(0); }

}  // namespace kelmo::QAOtherTools
