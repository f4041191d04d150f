#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "engine/text/text.h"

namespace kelmo {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text in the scene, with its anchor on its object's origin. The anchor also aligns the lines.
class Label final : public MeshRenderer {
 public:
  // `pixelsPerUnit` says how large the style's pixels are in the scene; match the camera's for sharp letters.
  Label(const TextStyle& style, float pixelsPerUnit, TextAnchor anchor = TextAnchor::MiddleCenter);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  TextAnchor Anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor);

 private:
  void Redraw();

  TextStyle style_;
  float pixelsPerUnit_;
  TextAnchor anchor_;
  std::string text_;
};

// Text for the overlay, drawn anew only when it changes.
class OverlayText {
 public:
  void Set(std::string_view text, const TextStyle& style);
  Vector2 Size() const;

  // Places it within the area by the anchor; it may stick out.
  void Draw(const Rect& area, TextAnchor anchor, const Color& tint = kWhite, int depth = 0) const;

 private:
  std::string text_;
  TextStyle style_;
  std::shared_ptr<const Texture> texture_;
};

}  // namespace kelmo
