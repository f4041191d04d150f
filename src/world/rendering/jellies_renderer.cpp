#include "world/rendering/jellies_renderer.h"

#include <fmt/format.h>

#include "engine/graphics/graphics.h"
#include "engine/models/models.h"
#include "world/jellies.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

constexpr size_t kUsualQueueLength = 512;
constexpr float kTopgrowthThickness = 0.01f;

// Jellies side by side are all at one depth. Sorting each material a hair apart brings its draws together, where
// the engine merges them.
constexpr float kDepthBiasStep = 0.00001f;

// Below 1, a type is see-through and queued.
constexpr float OpacityOf(JellyRenderType type) {
  using enum JellyRenderType;
  switch (type) {
    case MAGIC_ALPHA:
      return 0.62f;
    case WATER:
      return 0.56f;
    case ALPHA:
      return 0.8f;
    case GLOSSY:
    case SUPER_BOUNCE:
      return 0.93f;
    default:
      return 1;
  }
}

std::shared_ptr<Material> MakeMaterial(JellyRenderType type, std::string_view variant, bool blended) {
  const auto defines = fmt::format("{} {}", kJellyRenderTypeNames[static_cast<size_t>(type)], variant);
  auto material = std::make_shared<Material>(Shader::Load("jelly", defines));
  material->SetMainTexture(Models::LoadTexture(type == JellyRenderType::MULTI ? "jellies/patterns" : "jellies/tiles"));
  material->SetFloat("_Opacity", OpacityOf(type));
  if (blended) {
    material->queue = Material::kBlendedQueue;
    material->blend = Material::Blend::Premultiplied;
  }
  return material;
}

void Submit(const JelliesRenderer::JellyRenderCall& call) {
  const auto& [position, scale, layer] = call.placement;
  const float depth = position.z + call.mesh->LocalBounds().Center().z + call.depthBias;
  Graphics::Draw(*call.mesh, Compose(position, {}, scale), *call.material, layer, depth);
}

}  // namespace

// A smooth outline needs blending. Only what has none can hide what lies behind it from being drawn at all: cells that
// are joined all round, and the quarters of the others that are joined on all their sides.
JelliesRenderer::JellyMaterial JelliesRenderer::JellyMaterial::For(JellyRenderType type) {
  const bool seeThrough = OpacityOf(type) < 1;
  return {.Base = MakeMaterial(type, "EDGE", true),
          .NoEdge = MakeMaterial(type, "ON_GRID", seeThrough),
          .Stencil = MakeMaterial(type, "EDGE ON_GRID", true),
          .Flat = MakeMaterial(type, "FLAT ON_GRID", seeThrough)};
}

const Material& JelliesRenderer::JellyMaterial::GetMaterial(bool stencil, bool noEdge, bool gui, bool flat) const {
  const auto orBase = [this](const std::shared_ptr<Material>& wanted) -> const Material& {
    return wanted ? *wanted : *Base;
  };
  if (noEdge) return orBase(NoEdge);
  if (flat) return Flat ? *Flat : GetMaterial(stencil, false, gui);
  if (gui) return orBase(Gui);
  return stencil ? orBase(Stencil) : *Base;
}

void JelliesRenderer::JellyMaterial::SetToLowEnd() {
  if (LowEnd) Base = LowEnd;
  if (LowEnd_Stencil) Stencil = LowEnd_Stencil;
  if (LowEnd_NoEdge) NoEdge = LowEnd_NoEdge;
}

JelliesRenderer::JelliesRenderer() : topgrowthMaterial_(Models::SharedMaterial("jellies/topgrowth")) {
  for (size_t i = 0; i < materials_.size(); ++i) materials_[i] = JellyMaterial::For(static_cast<JellyRenderType>(i));
  alphaQueue_.reserve(kUsualQueueLength);
  insideQueue_.reserve(kUsualQueueLength);
}

void JelliesRenderer::Setup() {
  SetLowEndMode(DevicePerformanceExtensions::IsAtMostSemiLowEnd(Jellies::DevicePerformance()));
}

void JelliesRenderer::SetLowEndMode(bool lowEnd) {
  if (!lowEnd) return;
  for (JellyMaterial& set : materials_) set.SetToLowEnd();
}

void JelliesRenderer::RenderJellyMesh(JellyRenderType type, const Mesh& mesh, const JellyPlacement& placement,
                                      const JellyDrawOptions& options) {
  ++drawCallsSoFar_;
  const auto index = static_cast<size_t>(type);
  if (index >= materials_.size()) return;

  // The inside of a carried group is off the grid, and must look like its rim.
  const bool noEdge = options.noEdge && options.stencil;
  const bool flat = options.flat && options.stencil;
  // Flat quarters share the depth of their outlines, so that they keep their place among the see-through draws.
  const JellyRenderCall call{&materials_[index].GetMaterial(options.stencil, noEdge, false, flat), &mesh, placement,
                             kDepthBiasStep * static_cast<float>(2 * index + (noEdge ? 1 : 0)), options.sort};
  if (OpacityOf(type) < 1) {
    AddAlphaRenderCall(call);
  } else if (noEdge || flat) {
    insideQueue_.push_back(call);
  } else {
    Submit(call);
  }
}

void JelliesRenderer::RenderJellyTopgrowthMesh(const Mesh& mesh, const JellyPlacement& placement) const {
  const Vector3 position = placement.pos + kForward * RenderLayer::TopgrowthOffset;
  const Vector3 scale(Vector2(placement.scale), kTopgrowthThickness);
  Graphics::Draw(mesh, Compose(position, {}, scale), *topgrowthMaterial_, placement.layer);
}

void JelliesRenderer::AddAlphaRenderCall(const JellyRenderCall& call) {
  alphaQueue_.insert(std::ranges::upper_bound(alphaQueue_, call.Sort, {}, &JellyRenderCall::Sort), call);
}

void JelliesRenderer::RenderAlphaTree() {
  // Each material has its own bias.
  std::ranges::stable_sort(insideQueue_, {}, &JellyRenderCall::depthBias);
  for (const JellyRenderCall& call : insideQueue_) Submit(call);
  insideQueue_.clear();
  for (const JellyRenderCall& call : alphaQueue_) Submit(call);
  alphaQueue_.clear();
}

}  // namespace kelmo
