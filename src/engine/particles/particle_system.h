#pragma once

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/particles/particle_recipe.h"
#include "engine/scene/scene_object.h"

namespace kelmo {

// Flat sprites that fly out from its object, at the object's depth and scale. It is disabled whenever it is idle.
class ParticleSystem final : public Component {
 public:
  void Load(std::string_view effect) { Load(ParticleRecipe::Named(effect)); }
  void Load(const ParticleRecipe& recipe);  // Borrowed.

  // Starts emitting from the beginning. What is in the air stays there.
  void Play();
  void Stop() { emitting_ = false; }
  void StopAndClear();
  void Emit(int count);

  bool IsEmitting() const { return emitting_; }
  bool IsPlaying() const { return emitting_ || ParticleCount() > 0; }
  bool IsLooping() const { return recipe_->looping; }
  float Duration() const { return recipe_->duration; }
  int ParticleCount() const;

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float scale;  // The object's, when it was born.
    float size;
    float angle;
    float spin;
    float life;
    float age = 0;
    const Mesh* sprite;
    Color color;
  };

  struct Emitter {
    const EmitterRecipe* recipe;
    std::vector<Particle> particles;
    Mesh mesh;
    float owed = 0;  // The part of a particle that its rate has earned so far.
  };

  void OnAnimate() override;
  void OnSubmit() override;

  void Spawn(Emitter& emitter, int count);
  static void Move(Emitter& emitter, float seconds);
  static void AddQuad(Emitter& emitter, const Particle& particle, Vector2 origin, float unit);

  const ParticleRecipe* recipe_ = nullptr;
  std::vector<Emitter> emitters_;
  std::shared_ptr<const Material> material_;
  float time_ = 0;
  bool emitting_ = false;
};

}  // namespace kelmo
