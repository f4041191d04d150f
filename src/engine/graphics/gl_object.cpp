/*
 * Creates and deletes GL objects through one table of function pairs, where lambdas give programs
 * the same signature as the glGen and glDelete calls.
 */
#include "engine/graphics/gl_object.h"

#include <GLES3/gl3.h>

#include <array>

namespace kelmo {
namespace {

struct Lifetime {
  void (*create)(GLsizei, GLuint*);
  void (*destroy)(GLsizei, const GLuint*);
};

// In the order of GlObject::Kind.
const std::array<Lifetime, 6> kLifetimes{{
    {glGenBuffers, glDeleteBuffers},
    {glGenVertexArrays, glDeleteVertexArrays},
    {glGenTextures, glDeleteTextures},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {glGenFramebuffers, glDeleteFramebuffers},
    {[](GLsizei, GLuint* name) { *name = glCreateProgram(); },
     [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }},
}};

}  // namespace

GlObject::GlObject(Kind kind) : kind_(kind), context_(currentContext) {
  kLifetimes[static_cast<size_t>(kind)].create(1, &name_);
}

GlObject::~GlObject() {
  // An empty object, or one made before the last ForgetContext, deletes nothing: its number may by
  // now name another object.
  if (*this) kLifetimes[static_cast<size_t>(kind_)].destroy(1, &name_);
}

}  // namespace kelmo
