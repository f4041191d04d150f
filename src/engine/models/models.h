#pragma once

#include <memory>

#include "engine/graphics/mesh_renderer.h"

namespace kelmo {

// Marks the root of a built model.
class Model final : public Component {
 public:
  explicit Model(bool facesAway) : facesAway_(facesAway) {}

  // Signs that take a direction as it was drawn into the model's own space.
  Vector3 Facing() const { return facesAway_ ? Vector3(-1, 1, -1) : Vector3(1); }

 private:
  bool facesAway_;
};

// The drawings of assets/art, as the baker has cut them into cards. "characters/pimbo" names
// art/characters/pimbo.svg. A model or a part that does not exist throws an AssetError.
namespace Models {

// A tree of objects with a MeshRenderer for each card, under `parent` or at the top of the scene.
SceneObject& Build(std::string_view model, SceneObject* parent);

// The same, with an object that exists already as the model's root.
SceneObject& BuildInto(std::string_view model, SceneObject& root);

// Only one group and those inside it, with its pivot on the parent's origin.
SceneObject& BuildPart(std::string_view model, std::string_view part, SceneObject& parent);

// One card about its pivot. Its first four vertices are bottom left, bottom right, top left and top right as drawn.
std::shared_ptr<const Mesh> CardMesh(std::string_view model, std::string_view card);

// The same card, with its front alone: for an icon on a plate, which hides it whenever it is seen from behind.
std::shared_ptr<const Mesh> CardFront(std::string_view model, std::string_view card);

// What all of a model's cards are drawn with: copy it before changing it. The atlas is freed with its last user.
std::shared_ptr<Material> SharedMaterial(std::string_view model);

// A drawing that was baked whole, as a repeating texture.
std::shared_ptr<Texture> LoadTexture(std::string_view name);

}  // namespace Models
}  // namespace kelmo
