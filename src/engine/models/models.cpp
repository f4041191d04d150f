/*
 * Reads a model's table into parts, some with a card mesh, and builds trees of scene objects from
 * them. The functions of Models go through BakedModel::Load, which reads a model once and keeps it
 * for the rest of the run. Build puts the chosen part on a root object, and Fill adds its
 * descendants by following parent indices. Objects built from one model share its meshes and,
 * while somebody holds it, its material.
 */
#include "engine/models/models.h"

#include <fmt/format.h>

#include <map>

#include "engine/graphics/texture.h"
#include "engine/io/text_table.h"

namespace kelmo {
namespace {

// A card keeps its place among the cards of its model however the model is turned, so that a figure seen from behind
// is its own mirror image and not its insides.
class CardRenderer final : public MeshRenderer {
 public:
  using MeshRenderer::MeshRenderer;

 private:
  float DepthFrom(const SceneObject& root, float depth) const override {
    for (const SceneObject* joint = &Object(); joint != &root; joint = joint->Parent()) {
      // The climb ran out of parents before it met the root, so the gap in world z between the two
      // completes the sum.
      if (!joint->Parent()) return depth + joint->Position().z - root.Position().z;  // It was taken off its model.
      depth += joint->LocalPosition().z * joint->Parent()->LocalToWorld()[2].z;
    }
    return depth;
  }
};

// The first triangles of a card are those of its front.
std::shared_ptr<const Mesh> FrontOf(const Mesh& card) {
  constexpr size_t kOneSide = 6;
  const auto front = card.Triangles().first(std::min(kOneSide, card.Triangles().size()));
  auto mesh = std::make_shared<Mesh>(std::vector(card.Vertices().begin(), card.Vertices().end()),
                                     std::vector(front.begin(), front.end()));
  mesh->SetLocalBounds(card.LocalBounds());
  return mesh;
}

std::shared_ptr<const Mesh> ReadCard(const TextTable::Entry& entry) {
  // A key holds two corners as four numbers: with "quad -1 0 1 2", right 0 and top 1 read words 0
  // and 3, which gives (-1, 2).
  const auto corner = [&](std::string_view key, size_t right, size_t top) {
    return Vector2(entry[key].Float(2 * right), entry[key].Float(2 * top + 1));
  };
  std::vector<Vertex> vertices;
  for (const size_t i : {0, 1, 2, 3}) {
    vertices.push_back({.position = {corner("quad", i % 2, i / 2), 0}, .uv = corner("uv", i % 2, i / 2)});
  }
  // The material culls, so a card that is seen from both sides has its triangles twice.
  std::vector<Mesh::Index> triangles = {0, 2, 1, 1, 2, 3, 0, 1, 2, 1, 3, 2};
  // One side keeps the first six indices and two sides keep all twelve. FrontOf relies on the same
  // order.
  triangles.resize(6 * static_cast<size_t>(entry["sides"].Int()));

  auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(triangles));
  const Vector3 first(corner("bounds", 0, 0), 0);
  const Vector3 last(corner("bounds", 1, 1), 0);
  mesh->SetLocalBounds({glm::min(first, last), glm::max(first, last)});
  return mesh;
}

class BakedModel {
 public:
  struct Part {
    std::string name;
    // An index into parts_, from 0. Fill recurses along it, so no part may be its own ancestor.
    int parent;
    Vector3 position;
    Quaternion rotation;
    bool hidden;
    float depth;
    std::shared_ptr<const Mesh> card;
    std::shared_ptr<const Mesh> front;
  };

  static BakedModel& Load(std::string_view name) {
    static std::map<std::string, BakedModel, std::less<>> models;
    if (const auto found = models.find(name); found != models.end()) return found->second;
    // A map does not move its elements, so references handed out earlier survive new models. If
    // the constructor throws, nothing is stored and the next call reads the file again.
    return models.emplace(name, name).first->second;
  }

  explicit BakedModel(std::string_view name) : stem_(fmt::format("art/{}", name)) {
    const TextTable table = TextTable::Load(stem_ + ".txt");
    detail_ = table[""]["detail"].Float();
    facesAway_ = table[""]["facesAway"].Bool();
    // The first entry holds the settings above the first bracket and is no part. The lookups above
    // throw without it, so there is one to skip.
    for (const TextTable::Entry& entry : table.Entries().subspan(1)) {
      auto card = entry.Find("quad") ? ReadCard(entry) : nullptr;
      auto front = card ? FrontOf(*card) : nullptr;
      parts_.push_back({entry.Name(), entry["parent"].Int(), entry["position"].ToVector3(),
                        Euler(entry["turn"].ToVector3()), entry.Bool("hidden"), entry.Float("depth", 0),
                        std::move(card), std::move(front)});
    }
  }

  const Part& Find(std::string_view name) const {
    const auto found = std::ranges::find(parts_, name, &Part::name);
    if (found == parts_.end()) throw AssetError(fmt::format("{}.svg has no group \"{}\".", stem_, name));
    return *found;
  }

  const Part& Whole() const {
    if (parts_.empty()) throw AssetError(fmt::format("{}.svg is a texture, not a model.", stem_));
    return parts_.front();
  }

  std::shared_ptr<Texture> LoadTexture(bool repeat) const {
    return Texture::Load(stem_ + ".png", {.repeat = repeat, .texelsPerUnit = detail_});
  }

  std::shared_ptr<Material> SharedMaterial() {
    // Only a weak pointer is kept: the material goes with its last owner although the model stays
    // cached, and a later call makes a new one.
    auto material = material_.lock();
    if (!material) {
      material_ = material = Material::Card(LoadTexture(false));
      material->cullBack = true;
    }
    return material;
  }

  SceneObject& Build(const Part& part, SceneObject& root) {
    root.Add<Model>(facesAway_);
    // The part becomes the root itself, so its own position, turn and hidden flag are not applied;
    // those of its descendants are.
    Fill(part, root, root);
    return root;
  }

 private:
  void Fill(const Part& part, SceneObject& object, const SceneObject& root) {
    if (part.card) object.Add<CardRenderer>(part.card, SharedMaterial()).SortBy(root, part.depth);
    for (const Part& child : parts_) {
      // The pointer difference is the part's index, so `part` must be an element of parts_ and not
      // a copy.
      if (child.parent != &part - parts_.data()) continue;
      SceneObject& joint = object.AddChild(child.name, child.position);
      joint.SetLocalRotation(child.rotation);
      joint.SetActive(!child.hidden);
      Fill(child, joint, root);
    }
  }

  std::string stem_;
  float detail_ = 0;
  bool facesAway_ = false;
  std::vector<Part> parts_;
  std::weak_ptr<Material> material_;
};

}  // namespace

SceneObject& Models::Build(std::string_view model, SceneObject* parent) {
  const std::string& name = BakedModel::Load(model).Whole().name;
  return BuildInto(model, parent ? parent->AddChild(name) : SceneObject::Create(name));
}

SceneObject& Models::BuildInto(std::string_view model, SceneObject& root) {
  BakedModel& baked = BakedModel::Load(model);
  return baked.Build(baked.Whole(), root);
}

SceneObject& Models::BuildPart(std::string_view model, std::string_view part, SceneObject& parent) {
  BakedModel& baked = BakedModel::Load(model);
  const BakedModel::Part& found = baked.Find(part);
  // `found` stays valid while the tree is built, since parts_ changes only in the constructor.
  return baked.Build(found, parent.AddChild(found.name));
}

std::shared_ptr<const Mesh> Models::CardMesh(std::string_view model, std::string_view card) {
  const auto& mesh = BakedModel::Load(model).Find(card).card;
  if (!mesh) throw AssetError(fmt::format("art/{}.svg draws nothing in \"{}\".", model, card));
  return mesh;
}

std::shared_ptr<const Mesh> Models::CardFront(std::string_view model, std::string_view card) {
  CardMesh(model, card);  // Says if it draws nothing.
  // A part has a front exactly when it has a card, so the check above covers both.
  return BakedModel::Load(model).Find(card).front;
}

std::shared_ptr<Material> Models::SharedMaterial(std::string_view model) {
  return BakedModel::Load(model).SharedMaterial();
}

// Reads the table as well, which may have no parts but needs its detail and facesAway.
std::shared_ptr<Texture> Models::LoadTexture(std::string_view name) { return BakedModel::Load(name).LoadTexture(true); }

}  // namespace kelmo
