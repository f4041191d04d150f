#pragma once

#include <map>
#include <vector>

#include "characters/objects/jobject_blueprint.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// The objects that the player can get: those that a recipe gives, and those that she has from the start.
class JObjectHub final : public SubComponent {
 public:
  void Setup() override;

  // Null, with a warning, for a type that cannot be had.
  const JObjectBlueprint* BlueprintForType(JObjectType type);
  // In order of type.
  std::vector<const JObjectBlueprint*> GetAllBlueprints() const;
  // The widest and the tallest footprint, in cells.
  Vector2 LargestSize();

  std::vector<const JObjectBlueprint*> PrepopulatedObjects;

  // The wobble of a tapped object: 0 is its own size and 1 is four fifths of it.
  Curve PrepareDeleteCurve{{0, 0}, {0.07f, 0.8f}, {0.2f, -0.5f}, {0.35f, 0.25f}, {0.52f, -0.1f}, {0.7f, 0}};
  float PrepareDeleteLenght = 1.2f;
  // How an object that is placed by a tap grows: 0 is a fifth of its size and 1 is all of it.
  Curve TapCreateCurve{{0, 0}, {0.06f, 1.2f}, {0.12f, 0.92f}, {0.18f, 1.04f}, {0.25f, 1}};
  float TapCreateLength = 3;

 private:
  void AddRes(const Blueprint* blueprint);

  std::map<JObjectType, const JObjectBlueprint*> typeToBlueprint_;
  Vector2 largestSize_{1, 1};
};

}  // namespace kelmo
