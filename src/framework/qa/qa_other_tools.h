#pragma once

// The testers' tools that do not touch the world.
namespace kelmo::QAOtherTools {

void AddAllItemsToInventory();
// Hands the memory that has been freed back to the system, so that what the game really holds can be read off.
void CollectGarbage();

}  // namespace kelmo::QAOtherTools
