#pragma once

#include <optional>
#include <string>

#include "characters/objects/jobject_type.h"
#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/scene/template.h"
#include "framework/values/jelly_type.h"
#include "interface/inventory/inventory_category.h"
#include "world/jelly/blueprint.h"

namespace kelmo {

class JObjectView;

// How to make an object's view, and what must be known of it while there is none.
struct JObjectViewTemplate {
  Template<JObjectView> View;

  // The object's box, which is always centred on its footprint sideways.
  Vector2 BoxSize{1, 1};
  float BoxCenterY = 0.5f;

  // A moving platform's board, and how far along its path (0 to 1) it is at each part of its cycle.
  Vector2 BoardSize;
  Curve MovementCurve;
};

// What all objects of one type have in common.
struct JObjectBlueprint : Blueprint {
  enum class CollisionBehaviour { None, Blocking, Collectible, Climbable };

  JObjectType Type = JObjectType::None;
  std::string Name;
  std::optional<JObjectViewTemplate> ViewTemplate;
  Vector2 Size{1, 1};              // The footprint, in cells.
  bool BackgroundObject = false;   // Drawn behind jellies and characters.
  bool DoubleRealmObject = false;  // Has a twin on the same cell of the other realm.
  kelmo::InventoryCategory InventoryCategory = kelmo::InventoryCategory::Misc;
  CollisionBehaviour ColliderBehaviour = CollisionBehaviour::None;
  JellyBehaviour TopBehaviour = JellyBehaviour::None;
  JellyBehaviour BottomBehaviour = JellyBehaviour::None;
  JellyBehaviour LeftBehaviour = JellyBehaviour::None;
  JellyBehaviour RightBehaviour = JellyBehaviour::None;
};

}  // namespace kelmo
