#include "characters/character/animation/jcharacter_view.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/time.h"

namespace kelmo {

void JCharacterView::Face(float side, float extraTurn) const {
  RootBone->Parent()->SetLocalScale({side, 1, 1});
  RootBone->Parent()->SetEuler({0, 90 * side, 0});
  RootBone->SetLocalEuler({0, extraTurn, 0});
}

void JCharacterView::KeepNoseOut(bool atWall) const {
  constexpr float kSetBack = 0.26f;
  constexpr float kRate = 18;
  RootBone->SetLocalPosition(
      Lerp(RootBone->LocalPosition(), kForward * (atWall ? -kSetBack : 0), Time::Delta() * kRate));
}

// By the renderers, so that the clips and what is attached to the chest go on.
void JCharacterView::SetShown(bool shown) const {
  RootBone->ForEachInChildren<MeshRenderer>([shown](MeshRenderer& card) { card.SetEnabled(shown); });
}

Vector3 JCharacterView::Center() const { return TotalBounds(*RootBone).Center(); }

}  // namespace kelmo
