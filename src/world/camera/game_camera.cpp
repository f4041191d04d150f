/*
 * Sets up the world's camera, turns zoom levels into projections, holds the view inside the world
 * and keeps a backdrop behind it. Setup hooks the view camera's events, so a render passes through
 * BeforeCull, which sizes the backdrop, then PreRender, then AfterRender. A zoom change goes
 * through SetZoomLevel, which renews the projection, the backdrop's material and the position in
 * turn. Init has to run before Setup, which needs both components and the original size.
 */
#include "world/camera/game_camera.h"

#include "characters/collision/collision_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/io/log.h"
#include "engine/scene/template.h"
#include "interface/gui/gui_manager.h"
#include "world/camera/width_projection_camera.h"
#include "world/jellies.h"
#include "world/model/realm.h"
#include "world/model/world.h"
#include "world/rendering/screenshot_manager.h"

namespace kelmo {
namespace {

Vector2 SameScreenPlace(Vector2 position, const Camera& from, const Camera& to) {
  return to.ViewportToWorld(from.WorldToViewport({position, 0}));
}

}  // namespace

void GameCamera::Init() {
  InitComponent(viewCamera_);
  InitComponent(widthProjectionCamera_);
  Object().SetRotation({});
  // Each zoom level scales this first size, so levels do not build on one another: at 2 the view
  // is twice as wide as at 1.
  originalOrthographicSize_ = viewCamera_->orthographicSize;
  ScreenshotManager::Init();
}

void GameCamera::Setup() {
  viewCamera_->PreCull.Subscribe(*this, [this] { BeforeCull(); });
  viewCamera_->PreRender.Subscribe(*this, [this] { PreRender(); });
  viewCamera_->PostRender.Subscribe(*this, [this] { AfterRender(); });
  // The world's picture may be drawn on its own, and wider than the view: the backdrop fills it too.
  if (ScreenshotCamera) {
    ScreenshotCamera->PreCull.Subscribe(*this, [this] { FitSkyQuad(ScreenshotCamera->View().Size()); });
    // Both cameras share one quad, so it goes back to the size of the normal view once the
    // screenshot camera is done.
    ScreenshotCamera->PostRender.Subscribe(*this, [this] { FitSkyQuad(GetFrustum().Size()); });
  }

  ChangeSkyQuadToRealm(Jellies::CurrentRealm());
  // The eased level starts from the close view whatever was saved: it is only looked at once the target changes.
  targetZoomLevel_ = ZoomLevelFromZoomLevelType(Jellies::CurrentWorld().SavedZoomLevelType);
  SetZoomLevel(targetZoomLevel_);
}

void GameCamera::Destroy() { ScreenshotManager::Destroy(); }

void GameCamera::BeforeCull() {
  FitSkyQuad(GetFrustum().Size());
  PerCull();
}

void GameCamera::FitSkyQuad(Vector2 size) {
  if (!skyQuad_) return;
  skyQuad_->Object().SetLocalPosition({0, 0, viewCamera_->farClip});
  skyQuad_->Object().SetLocalScale({size, 0});
}

void GameCamera::AfterRender() {
  PostRender();
  ScreenshotManager::TakeScreenshot();
  Jellies::GuiManager().OnGameCameraPostRender();
}

Rect GameCamera::GetFrustum() const { return widthProjectionCamera_->GetFrustum(); }

void GameCamera::SetCurrentPosition(Vector2 position) { Object().SetPosition({position, Object().Position().z}); }

Vector2 GameCamera::ScreenToWorld(Vector2 screenPoint) const { return viewCamera_->ScreenToWorld(screenPoint); }

Vector3 GameCamera::PositionToGuiCamera(Vector2 position) const {
  return {SameScreenPlace(position, *viewCamera_, Jellies::GuiManager().Camera()), 0};
}

Vector2 GameCamera::PositionFromGuiCamera(Vector2 position) const {
  return SameScreenPlace(position, Jellies::GuiManager().Camera(), *viewCamera_);
}

void GameCamera::ConstrainPositionToWorld() {
  // This is how far the view sticks out on each axis. Only a blocked axis loses its speed, so a
  // diagonal pan slides on along the edge.
  const Vector2 outside = CollisionSystem::DistanceOutsideWorldBounds(GetFrustum());
  if (outside.x != 0) panSpeed_.x = 0;
  if (outside.y != 0) panSpeed_.y = 0;
  SetCurrentPosition(GetCurrentPosition() - outside);
}

void GameCamera::SetZoomLevel(float zoomLevel) {
  // The steps below read the new size and zoomLevel_, so those are set first. A wider view may
  // reach over the world's edge, which is why the position is constrained last.
  widthProjectionCamera_->Reset(originalOrthographicSize_ * zoomLevel);
  widthProjectionCamera_->ApplyProjectionMatrix();
  zoomLevel_ = zoomLevel;
  RefreshSkyZoom();
  ConstrainPositionToWorld();
}

ZoomLevelType GameCamera::GetCurrentZoomLevelType() const {
  if (NearlyEqual(targetZoomLevel_, zoomedOut)) return ZoomLevelType::Medium;
  // A target that is neither 2 nor 1 is logged and counts as Close.
  if (!NearlyEqual(targetZoomLevel_, zoomedIn)) Log::Error("Unknown zoom level type");
  return ZoomLevelType::Close;
}

float GameCamera::GetCurrentPhotoZoomLevel() const { return ZoomLevelFromZoomLevelType(GetCurrentZoomLevelType()); }

float GameCamera::ZoomLevelFromZoomLevelType(ZoomLevelType type) {
  return ZoomForZoomLevelTypeOnDevicePerformance(type, DevicePerformance::Normal);
}

float GameCamera::ZoomForZoomLevelTypeOnDevicePerformance(ZoomLevelType type, DevicePerformance performance) {
  const bool weak = DevicePerformanceExtensions::IsAtMostSemiLowEnd(performance);
  switch (type) {
    case ZoomLevelType::Close:
      return weak ? 0.75f : zoomedIn;
    case ZoomLevelType::Medium:
      return weak ? 1.25f : zoomedOut;
  }
  Log::Error("invalid zoom level type {}", static_cast<int>(type));
  return zoomedIn;
}

void GameCamera::ChangeSkyQuadToRealm(const Realm& realm) {
  if (skyQuad_) skyQuad_->Object().DestroyNow();
  const auto* sky =
      Resources::LoadTemplate<MeshRenderer>(realm.IsOutdoors() ? "Skyquads/SkyQuad" : "Skyquads/SkyQuad_inside");
  // Without a template skyQuad_ is null, and FitSkyQuad and RefreshSkyZoom then do nothing.
  skyQuad_ = sky ? &sky->InstantiateUnder(Object()) : nullptr;
  RefreshSkyZoom();
}

void GameCamera::RefreshSkyZoom() {
  // At zoom level 1 this is (2 - 1) / 2 + 1 = 1.5, and at level 2 it is 1.
  if (skyQuad_) skyQuad_->OwnMaterial().SetFloat("_Zoom", (zoomedOut - zoomLevel_) / zoomedOut + 1);
}

}  // namespace kelmo
