#include <fmt/format.h>

#include <cstdlib>

#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/models/models.h"
#include "engine/particles/particle_recipe.h"
#include "measure.h"

namespace kelmo {
namespace {

// The parts of the picture, each drawn alone, so that a change can be aimed at the dearest and its gain seen. "bare"
// draws nothing but the clear: what every frame pays before its first pixel.
enum class Part { All, Bare, Sky, Hills, Clouds, Jellies, Figures, Effects, Interface };

constexpr std::array kPartNames{"all", "bare", "sky", "hills", "clouds", "jellies", "figures", "effects", "interface"};

// The atlases that tell clouds and sparks from the other cards; read while a benchmark runs.
const Texture* sceneryAtlas = nullptr;
const Texture* particleAtlas = nullptr;
const Texture* topGrowthAtlas = nullptr;
Part shown = Part::All;

Part PartOf(const Material& material, Layer layer) {
  if (layer != Layer::Default) return Part::Interface;
  if (material.shader == &Shader::Load("sky", "OPEN_AIR") || material.shader == &Shader::Load("wallpaper"))
    return Part::Sky;
  if (material.shader == &Shader::Load("sky") || material.shader == &Shader::Load("sky", "DEEP_EARTH") ||
      material.shader == &Shader::Load("sky", "HILL_FLATS") || material.shader == &Shader::Load("sky", "NEAR_CREST") ||
      material.shader == &Shader::Load("sky", "FAR_CREST"))
    return Part::Hills;
  const std::string& shader = material.shader->Name();
  const Texture* atlas = material.MainTexture().get();
  if (shader == "jelly" || shader == "eye" || (atlas && atlas == topGrowthAtlas)) return Part::Jellies;
  if (atlas && atlas == sceneryAtlas) return Part::Clouds;
  if (atlas && atlas == particleAtlas) return Part::Effects;
  return Part::Figures;
}

bool IsShown(const Material& material, Layer layer) {
  return shown != Part::Bare && (shown == Part::All || PartOf(material, layer) == shown);
}

void OpeningViewByPart(benchmark::State& state) {
  const auto world = state.range(0);
  shown = static_cast<Part>(state.range(1));
  state.SetLabel(fmt::format("{} {}", kPremadeWorlds.at(world), kPartNames.at(state.range(1))));

  BenchGame game({.scene = "", .skipPixels = true});
  OpenPremade(game, kPremadeWorlds.at(world));
  BenchGame::LeaveOutBookkeeping();
  const std::shared_ptr<Material> scenery = Models::SharedMaterial("sky/scenery");
  const std::shared_ptr<Material> particles = Models::SharedMaterial(ParticleRecipe::kSpriteModel);
  const std::shared_ptr<Material> topGrowth = Models::SharedMaterial("jellies/topgrowth");
  sceneryAtlas = scenery->MainTexture().get();
  topGrowthAtlas = topGrowth->MainTexture().get();
  particleAtlas = particles->MainTexture().get();
  if (shown == Part::All) {
    Goal(state, 2);
    // For comparing the pictures before and after a change that should not show.
    const char* folder = std::getenv("KELMO_BENCH_SHOTS");
    const auto file = std::filesystem::path(folder ? folder : "") / fmt::format("{}.png", kPremadeWorlds.at(world));
    if (folder && !ReplaceFile(file, game.Shot().EncodePng())) state.SkipWithError("the shot cannot be written");
  }
  Graphics::KeepOnly(IsShown);
  MeasureFrames(state, game);
  Graphics::KeepOnly(nullptr);
}
BENCHMARK(OpeningViewByPart)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kPremadeWorlds.size() - 1, 1),
                   benchmark::CreateDenseRange(0, kPartNames.size() - 1, 1)});

}  // namespace
}  // namespace kelmo
