/*
 * Rounds the game camera's position to the cell grid and pans it there while it is otherwise at
 * rest.
 */
#include "sharing/photo_capture/camera_snap.h"

#include "interface/world_input/world_input_manager.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo {

Vector2 CameraSnap::GetGridClampedCameraPosition(int areaWidth) {
  const Vector2 position = GameCamera::Instance()->GetCurrentPosition();
  // The width decides for both axes: x 3.7 becomes 3.5 for a width of 7, which then spans 0 to 7,
  // and 4 for a width of 14.
  return areaWidth % 2 == 1 ? glm::floor(position) + 0.5f : Vector2(RoundToInt(position.x), RoundToInt(position.y));
}

void CameraSnap::Glide(int areaWidth) {
  GameCamera& camera = *GameCamera::Instance();
  if (Jellies::InputManager().IsPlayerPanning() || camera.IsMovingSignificantly()) return;
  camera.PanCameraTo(GetGridClampedCameraPosition(areaWidth), 0.1f);
}

}  // namespace kelmo
