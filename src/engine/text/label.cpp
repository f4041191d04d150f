/*
 * Turns text into textures with Text::Render, shown on a quad in the scene or as a picture in the
 * overlay. A label redraws for a new text and at every SetAnchor; an overlay text redraws only in
 * Set and is placed afresh by each Draw.
 */
#include "engine/text/label.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"

namespace kelmo {
namespace {

// Where an anchor lies in a box, as shares of its size from the top left.
Vector2 PlaceOf(TextAnchor anchor) {
  // The anchors are declared row by row: MiddleRight is 5, so row 1 and column 2, which gives (1,
  // 0.5).
  const auto [row, column] = std::div(static_cast<int>(anchor), 3);
  return Vector2(column, row) / 2.f;
}

}  // namespace

Label::Label(const TextStyle& style, float pixelsPerUnit, TextAnchor anchor)
    : MeshRenderer(nullptr, Material::Card()), style_(style), pixelsPerUnit_(pixelsPerUnit), anchor_(anchor) {}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Redraw();
}

void Label::SetAnchor(TextAnchor anchor) {
  anchor_ = anchor;
  Redraw();
}

void Label::Redraw() {
  const Vector2 place = PlaceOf(anchor_);
  style_.align = static_cast<TextStyle::Align>(static_cast<int>(anchor_) % 3);
  const auto texture = std::make_shared<Texture>(Text::Render(text_, style_));
  const Vector2 size = texture->Size() / pixelsPerUnit_;
  auto quad = std::make_shared<Mesh>();
  // The scene's y points up, so LowerRight, at (1, 1), starts the quad at (-1, 0) times its size
  // and puts its lower right corner on the origin.
  quad->AddQuad(Rect::At(Vector2(-place.x, place.y - 1) * size, size));
  SetMesh(std::move(quad));
  SharedMaterial()->SetMainTexture(texture);
}

void OverlayText::Set(std::string_view text, const TextStyle& style) {
  // Without a texture the text is drawn even if it equals the empty initial one.
  if (texture_ && text == text_ && style == style_) return;
  text_ = text;
  style_ = style;
  texture_ = std::make_shared<Texture>(Text::Render(text, style));
}

Vector2 OverlayText::Size() const { return texture_ ? texture_->Size() : Vector2(); }

void OverlayText::Draw(const Rect& area, TextAnchor anchor, const Color& tint, int depth) const {
  // On whole pixels, which keeps the letters sharp.
  const Vector2 corner = glm::round(area.Min() + (area.Size() - Size()) * PlaceOf(anchor));
  if (texture_) Overlay::Draw(Rect::At(corner, Size()), texture_, tint, depth);
}

}  // namespace kelmo
