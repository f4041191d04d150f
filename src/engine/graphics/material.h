#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/shader.h"
#include "engine/math/color.h"

namespace kelmo {

class Texture;

// A shader, values for its properties, and how its pixels meet what is already drawn. Copy it to vary it.
class Material {
 public:
  // Nothing is tested for depth: draws are painted from far to near, and what is nearer covers what is farther.
  // Below kOpaqueQueue, the background goes before all, in the order it came in. At equal depth a lower queue goes
  // first, and then what came first, so that the later wins.
  static constexpr int kBackgroundQueue = 1000;
  static constexpr int kOpaqueQueue = 2000;
  static constexpr int kBlendedQueue = 3000;

  enum class Blend { Off, Premultiplied, Additive };

  explicit Material(const Shader& program) : shader(&program) {}

  // The blended "card" shader: "_MainTex" (white if none) at "_TilingAndOffset", times the vertex colour, "_Color"
  // and "_Alpha" (clamped).
  static std::shared_ptr<Material> Card(std::shared_ptr<const Texture> texture = {}, const Color& color = kWhite);

  // A float "_FixedZ" is also read by the renderer, which then flattens the mesh onto that depth.
  void SetFloat(PropertyId property, float value) { SetVector(property, {value, 0, 0, 0}); }
  void SetVector(PropertyId property, const Vector4& value);
  void SetTexture(PropertyId property, std::shared_ptr<const Texture> texture);
  void SetColor(const Color& color) { SetVector("_Color", color); }
  void SetMainTexture(std::shared_ptr<const Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  // Its own value, else the global one: white for "_Color", 1 for "_Alpha", (1, 1, 0, 0) for "_TilingAndOffset".
  Vector4 GetVector(PropertyId property) const;
  float GetFloat(PropertyId property) const { return GetVector(property).x; }
  Color GetColor() const { return GetVector("_Color"); }
  const Vector4* FindVector(PropertyId property) const;
  const std::shared_ptr<const Texture>& GetTexture(PropertyId property) const;
  const std::shared_ptr<const Texture>& MainTexture() const { return GetTexture("_MainTex"); }

  // Equal materials draw alike, and are batched together.
  bool operator==(const Material&) const = default;

  const Shader* shader;
  int queue = kOpaqueQueue;
  Blend blend = Blend::Off;
  bool cullBack = false;  // A mirroring transform does not turn a front into a back.

 private:
  std::vector<std::pair<PropertyId, Vector4>> vectors_;
  std::vector<std::pair<PropertyId, std::shared_ptr<const Texture>>> textures_;
};

}  // namespace kelmo
