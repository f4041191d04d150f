#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/gl_object.h"
#include "engine/math/math.h"

namespace kelmo {

// The name of a shader property, such as "_Alpha", as a number.
class PropertyId {
 public:
  constexpr PropertyId(std::string_view name) {
    for (const char letter : name) hash_ = (hash_ ^ static_cast<uint8_t>(letter)) * 1099511628211U;
  }
  constexpr PropertyId(const char* name) : PropertyId(std::string_view(name)) {}

  bool operator==(const PropertyId&) const = default;

 private:
  uint64_t hash_ = 14695981039346656037U;
};

// A program from "shaders/<name>.glsl": one file, compiled once with VERTEX and once with FRAGMENT defined, after
// "shaders/prelude.glsl". It may `#include "other.glsl"`. Properties are float, vec2 to vec4 or sampler2D uniforms.
class Shader {
 public:
  // `defines` is a list of names with blanks between. It is compiled when it is first drawn with.
  static const Shader& Load(std::string_view name, std::string_view defines = {});

  // Deletes the programs of all but `kept`, for the memory that the graphics hold for each. Whatever draws with one
  // of them next compiles it again.
  static void GiveBackAllBut(std::span<const Shader* const> kept);
  // How many hold a program now: what giving back leaves.
  static int CompiledCount();

  // The value for every material that does not give its own.
  static void SetGlobal(PropertyId property, const Vector4& value);
  static void SetGlobal(PropertyId property, float value) { SetGlobal(property, Vector4(value, 0, 0, 0)); }
  static Vector4 Global(PropertyId property);

  // Its file's name, without the defines.
  const std::string& Name() const { return name_; }
  const std::string& Defines() const { return defines_; }

 private:
  friend class Renderer;

  struct Uniform {
    PropertyId id;
    int location;
    unsigned type;
    Vector4 value;  // What the program holds now.
  };

  Shader(std::string name, std::string defines, std::string source)
      : name_(std::move(name)), defines_(std::move(defines)), source_(std::move(source)) {}

  static std::map<std::string, Shader>& Loaded();
  void Compile() const;

  std::string name_;
  std::string defines_;
  std::string source_;
  mutable GlObject program_;
  mutable std::vector<Uniform> uniforms_;
  mutable int modelLocation_ = -1;
  mutable int viewProjectionLocation_ = -1;
};

}  // namespace kelmo
