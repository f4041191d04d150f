/*
 * Turns the text tables listed under particles/ into recipes, kept by effect name. The first call
 * of Named reads them, and each entry adds one emitter to the effect that its name starts with.
 * Add takes the timing from an effect's first entry and leaves the rest to ReadEmitter, which
 * picks an overload of Read by the type of the member to fill. A key that is left out keeps its
 * default. Life, size and sprites are checked while loading, because the particle system counts on
 * them.
 */
#include "engine/particles/particle_recipe.h"

#include <fmt/format.h>

#include <map>

#include "engine/io/files.h"
#include "engine/math/random.h"
#include "engine/models/models.h"

namespace kelmo {
namespace {

using Recipes = std::map<std::string, ParticleRecipe, std::less<>>;

// "2..5" gives 2 and 5. A lone "3" has no dots, so the whole word is parsed and serves as both
// ends.
void Read(const TextTable::Field& field, Spread& spread) {
  const std::string_view word = field.Text();
  const size_t dots = word.find("..");
  spread.min = field.ParseFloat(word.substr(0, dots));
  spread.max = dots == std::string_view::npos ? spread.min : field.ParseFloat(word.substr(dots + 2));
}
void Read(const TextTable::Field& field, Vector2& vector) { vector = field.ToVector2(); }
void Read(const TextTable::Field& field, Curve& curve) { curve = field.ToCurve(); }
void Read(const TextTable::Field& field, float& number) { number = field.Float(); }
void Read(const TextTable::Field& field, int& number) { number = field.Int(); }
void Read(const TextTable::Field& field, bool& flag) { flag = field.Bool(); }

EmitterRecipe ReadEmitter(const TextTable::Entry& entry, bool isFirst) {
  entry.AllowOnly({"duration", "loop",      "sprite",  "color",  "burst", "share", "rate",   "life", "size",
                   "speed",    "direction", "forward", "radius", "angle", "spin",  "offset", "box",  "gravity",
                   "drag",     "stretch",   "sway",    "aim",    "local", "grow",  "fade"});
  // Unless `share` says otherwise, an effect's first emitter answers Emit with one particle for
  // each one asked for, and the later emitters with none.
  EmitterRecipe emitter{.share = isFirst ? 1 : 0, .forward = entry.Find("forward") != nullptr};
  const auto read = [&](std::string_view key, auto& value) {
    if (const TextTable::Field* field = entry.Find(key)) Read(*field, value);
  };
  read("burst", emitter.burst);
  read("share", emitter.share);
  read("rate", emitter.rate);
  read("life", emitter.life);
  read("size", emitter.size);
  read("speed", emitter.speed);
  // Both keys hold angles in degrees, but Spawn measures those of `forward` from the way that the
  // object points.
  read(emitter.forward ? "forward" : "direction", emitter.direction);
  read("radius", emitter.radius);
  read("angle", emitter.angle);
  read("spin", emitter.spin);
  read("offset", emitter.offset);
  read("box", emitter.box);
  read("gravity", emitter.gravity);
  read("drag", emitter.drag);
  read("stretch", emitter.stretch);
  read("sway", emitter.sway);
  read("aim", emitter.aim);
  read("local", emitter.local);
  read("grow", emitter.grow);
  read("fade", emitter.fade);
  // AddQuad divides by a particle's life and by the middle size, so neither may be zero.
  if (emitter.life.min <= 0 || emitter.size.Middle() <= 0) entry.Fail("life and size must be above 0");

  for (const std::string& sprite : entry["sprite"].Words()) {
    emitter.sprites.push_back(Models::CardMesh(ParticleRecipe::kSpriteModel, sprite));
  }
  if (emitter.sprites.empty()) entry.Fail("it names no sprite");
  const TextTable::Field* colors = entry.Find("color");
  for (size_t i = 0; colors && i < colors->Size(); ++i) emitter.colors.push_back(colors->ToColor(i));
  if (emitter.colors.empty()) emitter.colors.push_back(kWhite);
  return emitter;
}

Recipes ReadRecipes() {
  Recipes recipes;
  for (const std::string& path : Assets::List("particles")) {
    const TextTable table = TextTable::Load(path);
    for (const TextTable::Entry& entry : table.Entries()) {
      // "smoke" and "smoke/sparks" both land in the effect "smoke"; a name without a slash is kept
      // whole.
      const std::string effect = entry.Name().substr(0, entry.Name().find('/'));
      // The entry with the bare name has to come before its slashed ones: after "smoke/sparks", a
      // plain "smoke" is taken for a duplicate.
      if (effect == entry.Name() && recipes.contains(effect)) entry.Fail("there is an effect of this name already");
      recipes[effect].Add(entry);
    }
  }
  return recipes;
}

}  // namespace

float Spread::Draw() const { return min == max ? min : Random::Range(min, max); }

const ParticleRecipe& ParticleRecipe::Named(std::string_view name) {
  // Nothing changes the map once it is built, so references into it stay valid. A throw leaves it
  // unset, and the next call reads the files again.
  static const Recipes recipes = ReadRecipes();
  const auto found = recipes.find(name);
  if (found == recipes.end()) throw AssetError(fmt::format("No file in particles/ has an entry [{}].", name));
  return found->second;
}

void ParticleRecipe::Add(const TextTable::Entry& entry) {
  if (emitters.empty()) {
    duration = entry.Float("duration", 1);
    looping = entry.Bool("loop");
  }
  emitters.push_back(ReadEmitter(entry, emitters.empty()));
}

}  // namespace kelmo
