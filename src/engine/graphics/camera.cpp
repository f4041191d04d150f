/*
 * Keeps the list of cameras in drawing order, draws the active ones, and converts points between
 * world, viewport (0 to 1) and pixels. The conversions build on Projection and the object's
 * position and rotation, computed anew in each call, so nothing has to be refreshed when a camera
 * moves.
 */
#include "engine/graphics/camera.h"

#include "engine/graphics/renderer.h"
#include "engine/graphics/screen.h"
#include "engine/scene/guard.h"
#include "engine/scene/stage.h"

namespace kelmo {
namespace {

Handle<Camera> mainCamera;
std::vector<Handle<Camera>> cameras;

}  // namespace

Camera* Camera::Main() { return mainCamera; }

void Camera::MakeMain() { mainCamera = this; }

void Camera::OnWake() {
  // Lost cameras must go first, as the search below reads the order of each one left.
  std::erase(cameras, nullptr);
  const auto orderOf = [](const Camera* camera) { return camera->order; };
  // Cameras of equal order draw in the order in which they woke. The order is read only here, so a
  // later change does not move the camera in the list.
  cameras.insert(std::ranges::upper_bound(cameras, order, {}, orderOf), this);
}

void Camera::RenderAll() {
  // By index, as a callback during rendering may wake a camera and so grow the list.
  for (size_t i = 0; i < cameras.size(); ++i) {
    if (Camera* camera = cameras[i]; camera && camera->IsActiveAndEnabled()) camera->Render();
  }
}

void Camera::Render() {
  Renderer& renderer = Renderer::Current();
  RunCallback(PreCull);
  RunCallback(PreRender);
  // Lives until the function returns, so PostRender still runs within this view, while the two
  // callbacks above run before it.
  const Renderer::Viewing viewing(renderer, *this);
  renderer.DrawView([] { Stage::Current().Run(Stage::Phase::Submit); });
  RunCallback(PostRender);
}

Vector2 Camera::PixelSize() const { return target ? target->Size() : Screen::Size(); }

float Camera::Aspect() const { return PixelSize().x / PixelSize().y; }

Matrix4 Camera::Projection() const {
  // Half the height is orthographicSize: at 3, on 800 by 600 pixels, half the width is 4.
  const Vector2 half(orthographicSize * Aspect(), orthographicSize);
  return projection_ ? *projection_ : Ortho(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Matrix4 Camera::CameraToWorld() const { return Compose(Object().Position(), Object().Rotation()); }

Matrix4 Camera::WorldToCamera() const {
  // The inverse of CameraToWorld. The conjugate suffices because both leave out the object's
  // scale.
  const Quaternion back = glm::conjugate(Object().Rotation());
  return Compose(back * -Object().Position(), back);
}

Vector3 Camera::ViewportToWorld(Vector2 point, float distance) const {
  const Matrix4 projection = Projection();
  // Undoes the projection's offset and scale without a perspective divide, so it holds for
  // orthographic projections. With half sizes 4 and 3, the point (1, 1) becomes (4, 3).
  const Vector2 local = (point * 2.f - 1.f - Vector2(projection[3])) / Vector2(projection[0][0], projection[1][1]);
  return TransformPoint(CameraToWorld(), {local, distance});
}

Vector3 Camera::ScreenToWorld(Vector2 point, float distance) const {
  return ViewportToWorld(point / PixelSize(), distance);
}

Vector3 Camera::WorldToViewport(const Vector3& point) const {
  const Vector3 local = TransformPoint(WorldToCamera(), point);
  // Keeps the depth in front of the camera as z, the distance that ViewportToWorld takes to get
  // back.
  return {(Vector2(TransformPoint(Projection(), local)) + 1.f) / 2.f, local.z};
}

Vector3 Camera::WorldToScreen(const Vector3& point) const { return WorldToViewport(point) * Vector3(PixelSize(), 1); }

Ray Camera::ScreenPointToRay(Vector2 point) const {
  // Rays are parallel: the point moves only the origin, on the near plane.
  return {ScreenToWorld(point, nearClip), Object().Rotation() * kForward};
}

Rect Camera::View() const { return Rect::MinMax(ViewportToWorld({0, 0}), ViewportToWorld({1, 1})); }

}  // namespace kelmo
