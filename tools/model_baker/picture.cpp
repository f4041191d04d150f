/*
 * Wraps a cairo image: creating it, rendering SVG into it, measuring its ink, pasting and saving.
 * The pen is the one thing a Picture owns, and the surface is reached through it. Cairo and
 * librsvg report failure by status or return value, which is turned into a runtime_error here.
 */
#include "picture.h"

#include <librsvg/rsvg.h>

#include <vector>

namespace kelmo {
namespace {

// The span of the lines that hold ink; a faint outer line is taken to be partly
// covered.
std::optional<Vector2> InkedSpan(const std::vector<uint32_t>& strongest) {
  const auto inked = [](uint32_t alpha) { return alpha > 0; };
  const auto first = std::find_if(strongest.begin(), strongest.end(), inked);
  if (first == strongest.end()) return {};
  const auto last = std::find_if(strongest.rbegin(), strongest.rend(), inked);
  const float from = static_cast<float>(first - strongest.begin()) + 1 - static_cast<float>(*first) / 255;
  const float to = static_cast<float>(strongest.rend() - last) - 1 + static_cast<float>(*last) / 255;
  return Vector2(std::min(from, to), std::max(from, to));
}

}  // namespace

Picture::Picture(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  pen_.reset(cairo_create(surface));
  // The pen keeps its own reference to the surface, so ours is given up.
  cairo_surface_destroy(surface);
  // A failed surface passes its error on to the pen, so one check covers both.
  if (cairo_status(Pen()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("the picture is too large");
}

Picture Picture::FromSvg(const std::string& svg, int width, int height) {
  Picture picture(width, height);
  const std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr), g_object_unref);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!handle || !rsvg_handle_render_document(handle.get(), picture.Pen(), &viewport, nullptr)) {
    throw std::runtime_error("the drawing cannot be rendered");
  }
  return picture;
}

std::optional<Rect> Picture::Ink() const {
  // Cairo may hold back drawing; the pixels can be read directly only after a flush.
  cairo_surface_flush(Surface());
  const auto* pixel = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(Surface()));
  std::vector<uint32_t> columns(Width());
  std::vector<uint32_t> rows(Height());
  for (uint32_t& row : rows) {
    for (uint32_t& column : columns) {
      // Alpha is the top byte of each native 32-bit pixel. Rows of this format have no padding, so
      // one pointer can run through them all.
      const uint32_t alpha = *pixel++ >> 24;
      row = alpha > row ? alpha : row;
      column = alpha > column ? alpha : column;
    }
  }
  const auto across = InkedSpan(columns);
  const auto down = InkedSpan(rows);
  if (!across || !down) return {};
  return Rect::MinMax({across->x, down->x}, {across->y, down->y});
}

void Picture::Paste(const Picture& other, Vector2 corner, const Rect& area, cairo_extend_t beyond) const {
  cairo_set_source_surface(Pen(), other.Surface(), corner.x, corner.y);
  // Belongs to the source just set; setting another source would lose it.
  cairo_pattern_set_extend(cairo_get_source(Pen()), beyond);
  cairo_rectangle(Pen(), area.x, area.y, area.width, area.height);
  cairo_fill(Pen());
  cairo_set_source_rgb(Pen(), 0, 0, 0);  // Lets go of the other picture.
}

void Picture::WritePng(const std::filesystem::path& path) const {
  if (cairo_surface_write_to_png(Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(path.string() + " cannot be written");
  }
}

}  // namespace kelmo
