/*
 * Keeps a material's properties as unsorted lists of id and value, searched from the front.
 * Setting replaces or appends, so an id occurs once in a list; a vector that is not set is read
 * from the shader's globals.
 */
#include "engine/graphics/material.h"

namespace kelmo {
namespace {

auto* FindValue(auto& properties, PropertyId id) {
  const auto found = std::ranges::find_if(properties, [id](const auto& property) { return property.first == id; });
  return found == properties.end() ? nullptr : &found->second;
}

template <class T>
void SetValue(std::vector<std::pair<PropertyId, T>>& properties, PropertyId id, T value) {
  // Replacing in place keeps the list's order, which == compares too: setting A, B and then A
  // again still leaves A, B.
  if (T* stored = FindValue(properties, id)) {
    *stored = std::move(value);
  } else {
    properties.emplace_back(id, std::move(value));
  }
}

}  // namespace

std::shared_ptr<Material> Material::Card(std::shared_ptr<const Texture> texture, const Color& color) {
  auto material = std::make_shared<Material>(Shader::Load("card"));
  material->queue = kBlendedQueue;
  material->blend = Blend::Premultiplied;
  material->SetMainTexture(std::move(texture));
  material->SetColor(color);
  return material;
}

void Material::SetVector(PropertyId property, const Vector4& value) { SetValue(vectors_, property, value); }

void Material::SetTexture(PropertyId property, std::shared_ptr<const Texture> texture) {
  SetValue(textures_, property, std::move(texture));
}

// Points into the list, so a later SetVector with a new id may leave it dangling.
const Vector4* Material::FindVector(PropertyId property) const { return FindValue(vectors_, property); }

Vector4 Material::GetVector(PropertyId property) const {
  const Vector4* own = FindVector(property);
  return own ? *own : Shader::Global(property);
}

const std::shared_ptr<const Texture>& Material::GetTexture(PropertyId property) const {
  // The result is a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<const Texture> kNone;
  const auto* texture = FindValue(textures_, property);
  return texture ? *texture : kNone;
}

}  // namespace kelmo
