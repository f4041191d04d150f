/*
 * Registers the sky templates, each of which makes a striped unit square with a background
 * material. AddSky takes the renderer's type and the shader, so the outdoor sky and the wallpaper
 * share all the rest.
 */
#include "content/looks/looks.h"
#include "engine/scene/template.h"
#include "world/rendering/outdoor_sky.h"

namespace kelmo {
namespace {

// A unit square in strips, so that the shaders can work out their gradients once a vertex.
std::shared_ptr<const Mesh> MakeSkyMesh() {
  constexpr int kStrips = OutdoorSky::kStrips;
  auto mesh = std::make_shared<Mesh>();
  // With 4 strips, the second would run from -0.25 to 0.
  for (int i = 0; i < kStrips; ++i) mesh->AddQuad({-0.5f, static_cast<float>(i) / kStrips - 0.5f, 1, 1.f / kStrips});
  return mesh;
}

template <class Renderer>
void AddSky(const std::string& path, const char* shader) {
  // The shader's name is captured by value, so the builder still works after AddSky has returned.
  const auto build = [shader](SceneObject& object) -> MeshRenderer& {
    auto material = std::make_shared<Material>(Shader::Load(shader));
    material->queue = Material::kBackgroundQueue;
    material->SetFloat("_Zoom", OutdoorSky::kCloseZoom);
    return object.Add<Renderer>(MakeSkyMesh(), std::move(material));
  };
  Resources::AddTemplate<MeshRenderer>(path, build);
  // The same builder under both names, so the two templates come out alike.
  Resources::AddTemplate<MeshRenderer>(path + "_LowEnd", build);
}

}  // namespace

void AddSkyTemplates() {
  AddSky<OutdoorSky>("Skyquads/SkyQuad", "sky");
  AddSky<MeshRenderer>("Skyquads/SkyQuad_inside", "wallpaper");
}

}  // namespace kelmo
