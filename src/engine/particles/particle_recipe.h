#pragma once

#include <memory>

#include "engine/io/text_table.h"

namespace kelmo {

class Mesh;

// A value that is drawn anew for each particle.
struct Spread {
  float min = 0;
  float max = min;

  float Draw() const;
  float Middle() const { return (min + max) / 2; }
};

// One stream of particles that are alike. docs/content.md says what each value means.
struct EmitterRecipe {
  std::vector<std::shared_ptr<const Mesh>> sprites;
  std::vector<Color> colors;
  int burst = 0;
  int share = 0;
  float rate = 0;
  Spread life{1};
  Spread size{0.25f};
  Spread speed;
  Spread direction{0, 360};
  Spread radius;
  Spread angle;
  Spread spin;
  Vector2 offset;
  Vector2 box;
  float gravity = 0;
  float drag = 0;
  float stretch = 1;
  float sway = 0;
  bool forward = false;
  bool aim = false;
  bool local = false;
  Curve grow{{0, 1}};
  Curve fade{{0, 1}};
};

// An effect as assets/particles describes it.
struct ParticleRecipe {
  static constexpr std::string_view kSpriteModel = "effects/particles";

  // The files are read once, and the recipes live as long as the process. Throws AssetError.
  static const ParticleRecipe& Named(std::string_view name);

  // Adds an entry's emitter; the first entry also gives the timing.
  void Add(const TextTable::Entry& entry);

  float duration = 1;
  bool looping = false;
  std::vector<EmitterRecipe> emitters;
};

}  // namespace kelmo
