/*
 * Opens SDL, a window and its OpenGL ES 3.0 context, and converts positions between the window and
 * the game's screen. The game's picture keeps its shape, centred in the window with bars where the
 * shapes differ, and both drawing and input go through the same Viewport. Each stage of opening
 * needs the one before, and the members' order makes them close in reverse.
 */
#include "engine/host/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include "engine/graphics/gl_object.h"
#include "engine/graphics/screen.h"

namespace kelmo {
namespace {

// Call it right after the SDL call that failed, as a later one may replace the error text.
[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({}).", what, SDL_GetError()));
}

SDL_Window* OpenWindow(glm::ivec2 size, Window::Kind kind) {
  // These attributes count only for windows created after they are set.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  // The renderer paints from far to near, and a depth buffer would only cost a clear each frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (kind == Window::Kind::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow("Kelmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
}

}  // namespace

// The hints must be in place before SDL_Init, which picks the driver.
Window::Library::Library(Kind kind) {
  if (kind == Kind::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // The library turns SIGINT and SIGTERM into a request to quit, which only a real window's host reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, kind == Kind::Offscreen ? "1" : "0");
  // With this hint and the next, SDL does not make mouse events from touches or touches from the
  // mouse, so one tap is not reported twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The click that brings the window to the front also counts as a press in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");

  // Left to itself the library falls back to drawing nowhere, and the game would seem to hang.
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
    // Needed here because the destructor does not run when the constructor throws.
    SDL_Quit();
    throw std::runtime_error("There is no display to open a window on.");
  }
}

Window::Library::~Library() { SDL_Quit(); }

Window::Window(glm::ivec2 size, Kind kind)
    : library_(kind),
      window_(OpenWindow(size, kind), &SDL_DestroyWindow),
      context_(window_ ? SDL_GL_CreateContext(window_.get()) : nullptr, &SDL_GL_DeleteContext) {
  // A window that could not be opened ends here too, since it leaves the context null.
  if (!context_) Fail("OpenGL ES 3.0 is not available");
  SDL_GL_SetSwapInterval(kind == Kind::Offscreen ? 0 : 1);
  SDL_StopTextInput();
}

// The body runs before the members are destroyed, so the context still exists during this call.
Window::~Window() { GlObject::ForgetContext(); }

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_.get(), &size.x, &size.y);
  // At least 1 each way, so that dividing by a size never divides by zero.
  return glm::max(size, 1);
}

Vector2 Window::Size() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_.get(), &size.x, &size.y);
  return glm::max(size, 1);
}

float Window::DisplayDpi() const {
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0;
  return dpi;
}

glm::ivec4 Window::Viewport() const {
  const glm::ivec2 drawable = DrawableSize();
  const Vector2 scale = Vector2(drawable) / Screen::Size();
  // The smaller scale makes the whole screen fit. A 1600 by 1200 screen in 2000 by 1000 pixels has
  // scales 1.25 and 0.83, so it takes 1333 by 1000 pixels and starts at x = 333.
  const glm::ivec2 size = glm::max(glm::round(Screen::Size() * std::min(scale.x, scale.y)), 1.f);
  return {(drawable - size) / 2, size};
}

Vector2 Window::ToScreen(Vector2 share) const {
  const Vector4 viewport = Viewport();
  // Shares count down from the top, but the viewport and the game's screen count up from the
  // bottom.
  const Vector2 pixel = Vector2(share.x, 1 - share.y) * Vector2(DrawableSize());
  const Vector2 inViewport = (pixel - Vector2(viewport)) / Vector2(viewport.z, viewport.w);
  // A press on the bars beside the picture lands on its nearest edge.
  return glm::clamp(inViewport, 0.f, 1.f) * Screen::Size();
}

void Window::SetIcon(Image icon) {
  // SDL reads the top row first. The image is this function's own copy, so the caller's keeps its
  // order.
  icon.FlipRows();
  // The surface borrows the pixels of `icon`, which must outlive it.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(icon.Pixels().data(), icon.Width(), icon.Height(), 32, icon.Width() * 4,
                                         SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  SDL_SetWindowIcon(window_.get(), surface.get());
}

void Window::ToggleFullscreen() {
  // The desktop kind of fullscreen includes this bit, so one test covers both kinds.
  const bool isFullscreen = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_.get(), isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Present() { SDL_GL_SwapWindow(window_.get()); }

void Window::Finish() { glFinish(); }

}  // namespace kelmo
