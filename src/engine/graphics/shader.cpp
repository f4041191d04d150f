/*
 * Joins shader text from the assets, compiles it into GL programs and keeps the global property
 * values. Load only reads and joins text, then stores the Shader in a map under its name and
 * defines; Compile later turns that text into a program and lists its uniforms. GiveBackAllBut
 * drops programs but leaves the map's entries and their text, so that the same Shader can be
 * compiled again. The globals live apart from the programs and outlast them.
 */
#include "engine/graphics/shader.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <ranges>
#include <sstream>

#include "engine/io/files.h"

namespace kelmo {
namespace {

std::vector<std::pair<PropertyId, Vector4>>& Globals() {
  static std::vector<std::pair<PropertyId, Vector4>> globals{
      {"_Color", Vector4(1)}, {"_Alpha", Vector4(1)}, {"_TilingAndOffset", {1, 1, 0, 0}}};
  return globals;
}

std::string ReadWithIncludes(std::string_view file) {
  constexpr std::string_view kInclude = "#include \"";
  std::istringstream lines(Assets::ReadText(fmt::format("shaders/{}", file)));
  std::string source = "#line 1\n";
  int number = 1;
  for (std::string line; std::getline(lines, line); ++number) {
    if (line.starts_with(kInclude)) {
      const std::string included = line.substr(kInclude.size(), line.find('"', kInclude.size()) - kInclude.size());
      line = fmt::format("{}#line {}", ReadWithIncludes(included), number + 1);
    }
    source += line + '\n';
  }
  return source;
}

[[noreturn]] void Refuse(std::string_view name, GLuint object, decltype(&glGetShaderInfoLog) getLog) {
  std::array<char, 1024> log{};
  getLog(object, log.size(), nullptr, log.data());
  const std::string_view report = log.data();
  throw AssetError(fmt::format("shaders/{}.glsl does not compile: {}", name, report.substr(0, report.find('\n'))));
}

void AttachStage(GLuint program, GLenum kind, std::string_view name, const std::string& source) {
  // GLSL wants the version line before all else, even the defines that open the source.
  const std::array parts{"#version 300 es\n#define ", kind == GL_VERTEX_SHADER ? "VERTEX\n" : "FRAGMENT\n",
                         source.c_str()};
  const GLuint stage = glCreateShader(kind);
  glShaderSource(stage, parts.size(), parts.data(), nullptr);
  glCompileShader(stage);
  glAttachShader(program, stage);
  glDeleteShader(stage);  // It lasts for as long as it is attached.
  GLint compiled = 0;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
  if (!compiled) Refuse(name, stage, glGetShaderInfoLog);
}

}  // namespace

std::map<std::string, Shader>& Shader::Loaded() {
  static std::map<std::string, Shader> loaded;
  return loaded;
}

const Shader& Shader::Load(std::string_view name, std::string_view defines) {
  std::map<std::string, Shader>& loaded = Loaded();
  // The defines count as written, so "A B" and "B A" make two entries. A map's entries stay put as
  // it grows, so references returned earlier remain valid.
  const std::string key = fmt::format("{} {}", name, defines);
  if (const auto known = loaded.find(key); known != loaded.end()) return known->second;

  std::string source;
  std::istringstream words{std::string(defines)};
  for (std::string word; words >> word;) source += fmt::format("#define {}\n", word);
  source += ReadWithIncludes("prelude.glsl") + ReadWithIncludes(fmt::format("{}.glsl", name));
  return loaded.emplace(key, Shader(std::string(name), std::string(defines), std::move(source))).first->second;
}

void Shader::GiveBackAllBut(std::span<const Shader* const> kept) {
  for (const Shader& shader : Loaded() | std::views::values) {
    if (std::ranges::find(kept, &shader) == kept.end()) shader.program_ = {};
  }
}

int Shader::CompiledCount() {
  return static_cast<int>(
      std::ranges::count_if(Loaded() | std::views::values, [](const Shader& shader) { return bool(shader.program_); }));
}

void Shader::SetGlobal(PropertyId property, const Vector4& value) {
  for (auto& [id, stored] : Globals()) {
    if (id != property) continue;
    stored = value;
    return;
  }
  Globals().emplace_back(property, value);
}

Vector4 Shader::Global(PropertyId property) {
  for (const auto& [id, value] : Globals()) {
    if (id == property) return value;
  }
  return {};
}

void Shader::Compile() const {
  GlObject program(GlObject::Kind::Program);
  const GLuint name = program.Name();
  AttachStage(name, GL_VERTEX_SHADER, name_, source_);
  AttachStage(name, GL_FRAGMENT_SHADER, name_, source_);
  glLinkProgram(name);
  GLint linked = 0;
  glGetProgramiv(name, GL_LINK_STATUS, &linked);
  if (!linked) Refuse(name_, name, glGetProgramInfoLog);

  GLint count = 0;
  glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
  // A program built again may place its uniforms elsewhere, and holds none of the values sent to
  // the last one.
  uniforms_.clear();
  for (GLint i = 0; i < count; ++i) {
    std::array<char, 128> uniform{};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name, i, uniform.size(), nullptr, &size, &type, uniform.data());
    // Matrices stay out of the properties; the two looked up below have fields of their own, -1
    // where the program lacks them.
    if (type == GL_FLOAT_MAT4) continue;
    // NaN equals nothing, so the first value is always sent.
    const Vector4 unset(std::numeric_limits<float>::quiet_NaN());
    uniforms_.push_back({uniform.data(), glGetUniformLocation(name, uniform.data()), type, unset});
  }
  modelLocation_ = glGetUniformLocation(name, "_Model");
  viewProjectionLocation_ = glGetUniformLocation(name, "_ViewProjection");
  // Stored last: a failed stage or link throws earlier and leaves the shader as it was.
  program_ = std::move(program);
}

}  // namespace kelmo
