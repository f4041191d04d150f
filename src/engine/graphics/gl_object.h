#pragma once

#include <utility>

namespace kelmo {

// Owns one name of the GL context. It may outlive the context, which has then taken the object with it.
class GlObject {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

  GlObject() = default;
  explicit GlObject(Kind kind);
  GlObject(GlObject&& other) noexcept { *this = std::move(other); }
  GlObject& operator=(GlObject&& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    std::swap(context_, other.context_);
    return *this;
  }
  ~GlObject();

  unsigned Name() const { return name_; }
  explicit operator bool() const { return name_ != 0 && context_ == currentContext; }

  static void ForgetContext() { ++currentContext; }

 private:
  static inline unsigned currentContext = 0;

  Kind kind_ = Kind::Buffer;
  unsigned name_ = 0;
  unsigned context_ = 0;
};

}  // namespace kelmo
