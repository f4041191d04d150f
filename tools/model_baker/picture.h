#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/math/rect.h"

namespace kelmo {

// Premultiplied pixels, top row first, and the means to draw on them. It starts
// transparent.
class Picture {
 public:
  Picture(int width, int height);

  // Renders an SVG document whose size is the picture's.
  static Picture FromSvg(const std::string& svg, int width, int height);

  int Width() const { return cairo_image_surface_get_width(Surface()); }
  int Height() const { return cairo_image_surface_get_height(Surface()); }
  cairo_surface_t* Surface() const { return cairo_get_target(pen_.get()); }
  cairo_t* Pen() const { return pen_.get(); }

  // What has been drawn on, to a fraction of a pixel.
  std::optional<Rect> Ink() const;

  // Fills `area` with another picture whose corner lies at `corner`; `beyond`
  // says what lies round that one.
  void Paste(const Picture& other, Vector2 corner, const Rect& area, cairo_extend_t beyond) const;

  void WritePng(const std::filesystem::path& path) const;

 private:
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> pen_{nullptr, cairo_destroy};
};

}  // namespace kelmo
