#pragma once

#include <memory>
#include <optional>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"

namespace kelmo {

class RenderTarget;

constexpr unsigned MaskOf(Layer layer) { return 1U << static_cast<int>(layer); }

// An orthographic view along its object's +z. Every enabled camera renders once a frame, in rising `order`.
class Camera final : public Component {
 public:
  enum class Clear { Nothing, Color };  // Nothing draws over what the cameras before it drew.

  // The game's own camera, as opposed to the interface's.
  static Camera* Main();
  void MakeMain();

  static void RenderAll();

  float Aspect() const;  // Of its target, or else of the screen.

  // An explicit projection takes the place of `orthographicSize` until it is reset.
  Matrix4 Projection() const;
  void SetProjection(const Matrix4& projection) { projection_ = projection; }
  void ResetProjection() { projection_.reset(); }

  Matrix4 CameraToWorld() const;
  Matrix4 WorldToCamera() const;

  // Screen points are pixels and viewport points are 0..1, both from the bottom left; z is the distance ahead.
  Vector3 ViewportToWorld(Vector2 point, float distance = 0) const;
  Vector3 ScreenToWorld(Vector2 point, float distance = 0) const;
  Vector3 WorldToViewport(const Vector3& point) const;
  Vector3 WorldToScreen(const Vector3& point) const;
  Ray ScreenPointToRay(Vector2 point) const;

  // What it shows of the world, if it is not turned.
  Rect View() const;

  // Renders this frame's list now, enabled or not; another camera's PostRender may call it.
  void Render();

  float orthographicSize = 5;  // Half the height.
  float nearClip = 0.3f;
  float farClip = 100;
  int order = 0;  // Read when it wakes.
  Clear clear = Clear::Color;
  Color clearColor = kBlack;
  unsigned layerMask = MaskOf(Layer::Default);
  std::shared_ptr<RenderTarget> target;  // Null for the screen.

  Event<> PreCull;  // Its handlers may still draw meshes and move objects.
  Event<> PreRender;
  Event<> PostRender;

 private:
  void OnWake() override;
  Vector2 PixelSize() const;

  std::optional<Matrix4> projection_;
};

}  // namespace kelmo
