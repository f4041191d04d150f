/*
 * Simulates an effect's particles on the CPU and draws each emitter's as one mesh. Load binds a
 * recipe and has to come first; Play or Emit then spawns particles and enables the component.
 * OnAnimate moves what is in the air, spawns what the rate has earned and disables the component
 * once nothing is left, while OnSubmit rebuilds the meshes from the particles. Positions are in
 * world units, counted from the world's origin or, for a local emitter, from the object.
 */
#include "engine/particles/particle_system.h"

#include "engine/graphics/graphics.h"
#include "engine/math/random.h"
#include "engine/models/models.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr float kSwaySpeed = 7;  // Radians a second.

Vector2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }
float DegreesOf(Vector2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

}  // namespace

// The emitters point into the recipe's own list, so the recipe must outlive them and its list must
// not change meanwhile.
void ParticleSystem::Load(const ParticleRecipe& recipe) {
  recipe_ = &recipe;
  material_ = Models::SharedMaterial(ParticleRecipe::kSpriteModel);
  emitters_.clear();
  // Each starts at its own point of its rhythm, so that copies of one effect do not beat together.
  for (const EmitterRecipe& each : recipe.emitters) {
    emitters_.push_back({.recipe = &each, .owed = each.rate > 0 ? Random::Value() : 0});
  }
  StopAndClear();
}

void ParticleSystem::Play() {
  time_ = 0;
  emitting_ = true;
  SetEnabled(true);
  // The burst comes once for each Play; a looping effect does not repeat it when its duration has
  // passed.
  for (Emitter& emitter : emitters_) Spawn(emitter, emitter.recipe->burst);
}

void ParticleSystem::StopAndClear() {
  emitting_ = false;
  for (Emitter& emitter : emitters_) emitter.particles.clear();
  SetEnabled(false);
}

// Leaves `emitting_` alone, so without Play the component stays enabled just until these particles
// have died. With a share of 2, Emit(3) spawns 6.
void ParticleSystem::Emit(int count) {
  SetEnabled(true);
  for (Emitter& emitter : emitters_) Spawn(emitter, count * emitter.recipe->share);
}

int ParticleSystem::ParticleCount() const {
  size_t count = 0;
  for (const Emitter& emitter : emitters_) count += emitter.particles.size();
  return static_cast<int>(count);
}

void ParticleSystem::Spawn(Emitter& emitter, int count) {
  const EmitterRecipe& recipe = *emitter.recipe;
  const Matrix4& transform = Object().LocalToWorld();
  // The length of the object's up axis in the world stands for its scale in both directions.
  const float scale = glm::length(Vector3(transform[1]));
  const Vector2 origin = recipe.local ? Vector2() : Vector2(transform[3]);
  const float forward = recipe.forward ? DegreesOf(transform[2]) : 0;

  for (int i = 0; i < count; ++i) {
    // Each takes its own slice of the fan, or a burst would come out in clumps.
    const float slice = (static_cast<float>(i) + Random::Value()) / static_cast<float>(count);
    // With a fan of 0 to 360 degrees and a count of 4, the second particle heads somewhere between
    // 90 and 180.
    const Vector2 heading = Heading(forward + Lerp(recipe.direction.min, recipe.direction.max, slice));
    const Vector2 inBox = Vector2{Random::Value() - 0.5f, Random::Value() - 0.5f} * recipe.box;
    emitter.particles.push_back({.position = origin + (recipe.offset + inBox + heading * recipe.radius.Draw()) * scale,
                                 .velocity = heading * recipe.speed.Draw(),
                                 .scale = scale,
                                 .size = recipe.size.Draw(),
                                 .angle = recipe.angle.Draw(),
                                 .spin = recipe.spin.Draw(),
                                 .life = recipe.life.Draw(),
                                 .sprite = Random::Pick(recipe.sprites).get(),
                                 .color = Random::Pick(recipe.colors)});
  }
}

void ParticleSystem::Move(Emitter& emitter, float seconds) {
  // Exponential decay slows a particle equally whether a second passes in few frames or many. A
  // drag of 2 over half a second keeps about 0.37 of the velocity.
  const float kept = std::exp(-emitter.recipe->drag * seconds);
  for (Particle& particle : emitter.particles) {
    particle.age += seconds;
    particle.velocity = particle.velocity * kept - Vector2(0, emitter.recipe->gravity * seconds);
    particle.position += particle.velocity * particle.scale * seconds;
    particle.angle += particle.spin * seconds;
  }
  // What remains is younger than its life, which keeps the progress in AddQuad below 1.
  std::erase_if(emitter.particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::OnAnimate() {
  if (!IsPlaying()) return SetEnabled(false);
  for (Emitter& emitter : emitters_) {
    // Moving comes before spawning, so that a new particle is first drawn at age 0, where it was
    // born.
    Move(emitter, Time::Delta());
    if (!emitting_) continue;
    // At 30 a second and frames of 0.016 s, each frame earns 0.48: from 0, the third reaches 1.44,
    // spawns one and carries 0.44 over.
    emitter.owed += emitter.recipe->rate * Time::Delta();
    const int due = FloorToInt(emitter.owed);
    emitter.owed -= static_cast<float>(due);
    Spawn(emitter, due);
  }
  time_ += Time::Delta();
  // Stop ends the emission alone; the check at the top disables the component after the last
  // particle has gone.
  if (time_ >= recipe_->duration && !recipe_->looping) Stop();
}

void ParticleSystem::OnSubmit() {
  const Vector3 here = Object().Position();
  for (Emitter& emitter : emitters_) {
    if (emitter.particles.empty()) continue;
    // Built in units of a typical sprite, from which the renderer picks the fitting size of the atlas.
    const float unit = emitter.recipe->size.Middle();
    emitter.mesh.Clear();
    for (const Particle& particle : emitter.particles) {
      // The mesh is drawn at the object's position, so that is taken off world positions; local
      // ones are relative to it already and follow the object.
      AddQuad(emitter, particle, emitter.recipe->local ? Vector2() : Vector2(here), unit);
    }
    Graphics::Draw(emitter.mesh, Compose(here, {}, Vector3(unit)), *material_, Object().GetLayer(), here.z);
  }
}

void ParticleSystem::AddQuad(Emitter& emitter, const Particle& particle, Vector2 origin, float unit) {
  const EmitterRecipe& recipe = *emitter.recipe;
  const float progress = particle.age / particle.life;
  const float size = particle.size * particle.scale * recipe.grow.Evaluate(progress);
  // An aimed sprite has its top along its flight: a velocity straight up is 90 degrees, which less
  // 90 leaves the sprite upright. Stretch then lengthens it along that line.
  const Vector2 right = Heading(particle.angle + (recipe.aim ? DegreesOf(particle.velocity) - 90 : 0)) * size;
  const Vector2 up = Vector2(-right.y, right.x) * recipe.stretch;
  // The life shifts the phase, so particles with different lives do not sway in step. The sway is
  // added for drawing and never enters the stored position.
  const float sway = recipe.sway * particle.scale * std::sin((particle.age + particle.life * 100) * kSwaySpeed);
  const Vector2 center = particle.position - origin + Vector2(sway, 0);
  const Color32 color = ToColor32(particle.color * Color(1, 1, 1, recipe.fade.Evaluate(progress)));

  for (Vertex& vertex : emitter.mesh.Append(*particle.sprite)) {
    // Dividing by the unit is undone by the matrix in OnSubmit: at a unit of 0.25, a point 0.5
    // away is stored as 2.
    vertex.position = {(center + right * vertex.position.x + up * vertex.position.y) / unit, 0};
    vertex.color = color;
  }
}

}  // namespace kelmo
