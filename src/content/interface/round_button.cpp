/*
 * Builds buttons from flat cards: a plate at the object's own depth and an icon just in front of
 * it. A second icon can sit the same distance behind, for buttons that turn over. AddCard is the
 * shared step for any card, and the toolbar uses it too.
 */
#include "content/interface/round_button.h"

#include "engine/models/models.h"

namespace kelmo {
namespace {

constexpr float kIconLift = 0.02f;

// An icon is seen from the front alone: from behind, the plate hides it.
MeshRenderer& AddIcon(SceneObject& object, const ButtonIcon& icon, const Vector3& localPosition) {
  return object.AddChild(std::string(icon.card), localPosition)
      .Add<MeshRenderer>(Models::CardFront(icon.model, icon.card), Models::SharedMaterial(icon.model));
}

}  // namespace

MeshRenderer& AddCard(SceneObject& parent, std::string_view model, std::string_view card,
                      const Vector3& localPosition) {
  return parent.AddChild(std::string(card), localPosition)
      .Add<MeshRenderer>(Models::CardMesh(model, card), Models::SharedMaterial(model));
}

MeshRenderer& BuildRoundButton(SceneObject& object, const ButtonIcon& icon) {
  AddCard(object, "interface/button", "Plate").SortBy(object, 0);
  MeshRenderer& front = AddIcon(object, icon, -kIconLift * kForward);
  front.SortBy(object, -kIconLift);
  return front;
}

MeshRenderer& AddBackIcon(SceneObject& object, const ButtonIcon& icon) {
  MeshRenderer& back = AddIcon(object, icon, kIconLift * kForward);
  // The half turn makes up for the button's own. Once the button has turned by 180 degrees, this
  // icon stands at 360, the right way round, and its z of 0.02 has become -0.02, in front of the
  // plate.
  back.Object().SetLocalEuler({0, 180, 0});
  back.SortBy(object, kIconLift);
  return back;
}

}  // namespace kelmo
