#pragma once

#include <optional>

#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/scene/event.h"
#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/device_classes.h"
#include "world/camera/zoom_level_type.h"

namespace kelmo {

class Camera;
class MeshRenderer;
class Realm;
class WidthProjectionCamera;

// The camera that shows the world. It pans with inertia, follows a character or a point, zooms, and never looks
// past the world's edge. Pan speeds are in cells a frame.
class GameCamera final : public SingleMasterBehaviour<GameCamera> {
 public:
  // The zoom factors of the Close and the Medium level. A larger one shows more.
  static constexpr float zoomedIn = 1;
  static constexpr float zoomedOut = 2;

  Camera& GetCamera() const { return *viewCamera_; }
  Rect GetFrustum() const;
  Vector2 GetCurrentPosition() const { return Object().Position(); }
  void SetCurrentPosition(Vector2 position);

  Vector2 ScreenToWorld(Vector2 screenPoint) const;
  // As an offset from the camera, which does not change while the camera moves.
  Vector2 ScreenCordAsWorld(Vector2 screenPoint) const { return ScreenToWorld(screenPoint) - GetCurrentPosition(); }
  // Between the points that the two cameras draw at the same place on the screen.
  Vector3 PositionToGuiCamera(Vector2 position) const;
  Vector2 PositionFromGuiCamera(Vector2 position) const;

  void PanByAmount(Vector2 amount, float lerpFactor) { panSpeed_ = Lerp(panSpeed_, amount, lerpFactor); }
  void PanCameraTo(Vector2 position, float lerpFactor) {
    panSpeed_ = (position - GetCurrentPosition()) * Clamp01(lerpFactor);
  }
  void StopPan() { panSpeed_ = {}; }
  bool IsMovingSignificantly() const { return LengthSquared(panSpeed_) > 0.01f; }
  bool AllowsPan() const;
  void SetAllowsPan(bool allowsPan) { allowsPan_ = allowsPan; }

  // Something is being dragged there; the camera moves toward it if that is near the screen's edge.
  void PushFor(Vector2 worldPosition) { pushForPosition_ = worldPosition; }
  bool IsWithinAutoPanArea(Vector2 worldPosition) const;
  bool IsWithinAutoPanAreaWithMargin(Vector2 worldPosition) const;

  // A character does not take the camera from one that is being dragged, unless it is the selected one.
  void SetFollowedObject(MasterBehaviour* followedObject, Vector2 followOffset);
  void SetFollowPosition(Vector2 position, Vector2 followOffset);
  void StopFollowing();
  void StartFollowAnimation();
  MasterBehaviour* GetFollowedObject() const { return followedObject_; }
  bool ShouldFollowPosition() const { return followedObject_ || followPosition_; }
  Vector2 GetFollowPosition() const;

  float ZoomLevel() const { return zoomLevel_; }
  void SetZoomLevel(float zoomLevel);  // At once.
  float TargetZoomLevel() const { return targetZoomLevel_; }
  void SetTargetZoomLevel(float zoomLevel) { targetZoomLevel_ = zoomLevel; }
  // Of the target, so a zoom under way already reports where it is going.
  ZoomLevelType GetCurrentZoomLevelType() const;
  float GetCurrentPhotoZoomLevel() const;
  static float ZoomLevelFromZoomLevelType(ZoomLevelType type);
  static float ZoomForZoomLevelTypeOnDevicePerformance(ZoomLevelType type, DevicePerformance performance);

  void ChangeSkyQuadToRealm(const Realm& realm);

  Event<> PerCull;
  Event<> PreRender;
  Event<> PostRender;
  float zoomSpeed = 10;

  // Wired by the scene builder.
  Camera* ScreenshotCamera = nullptr;
  Curve StartFollowAnimationCurve;

 private:
  void Init() override;
  void Setup() override;
  void LateTick() override;
  void Destroy() override;

  void BeforeCull();
  void FitSkyQuad(Vector2 size);
  void AfterRender();
  void RefreshSkyZoom();
  void ConstrainPositionToWorld();

  bool IsWithinAutoPanAreaCommon(Vector2 worldPosition, float pushCameraLength) const;
  bool ShouldOverTakeCurrentFollowedObject(MasterBehaviour* candidate) const;
  Vector2 TargetFollowPosition() const { return GetFollowPosition() + followOffset_ + followSpeedOffset_; }
  void PerformPushFor();
  void UpdateFollowSpeedOffset();
  void EaseZoom();
  Vector2 AdvanceFollowAnimation();

  Camera* viewCamera_ = nullptr;
  WidthProjectionCamera* widthProjectionCamera_ = nullptr;
  Handle<MeshRenderer> skyQuad_;
  float originalOrthographicSize_ = 0;

  Vector2 panSpeed_;
  std::optional<Vector2> pushForPosition_;
  bool allowsPan_ = true;

  float zoomLevel_ = zoomedIn;
  float targetZoomLevel_ = zoomedIn;
  float currentZoomLevel_ = zoomedIn;

  // At most one of these two is set.
  std::optional<Vector2> followPosition_;
  Handle<MasterBehaviour> followedObject_;
  Vector2 followOffset_;
  Vector2 followSpeedOffset_;
  Vector2 lastFollowPosition_;
  Vector2 startFollowPosition_;
  float startFollowTime_ = 0;
  float startFollowAnimationDuration_ = 2;
};

}  // namespace kelmo
