#include "world/rendering/screenshot_manager.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"
#include "engine/io/log.h"
#include "world/camera/game_camera.h"

namespace kelmo {
namespace {

std::shared_ptr<RenderTarget> renderTexture;
bool hasPicture = false;

}  // namespace

void ScreenshotManager::Init() {
  if (!renderTexture) renderTexture = std::make_shared<RenderTarget>(kSize, kSize);
}

void ScreenshotManager::Destroy() {
  renderTexture.reset();
  hasPicture = false;
}

void ScreenshotManager::TakeScreenshot() {
  const GameCamera* game = GameCamera::Instance();
  if (!renderTexture || !game || !game->ScreenshotCamera) return;

  // As tall as the view at the close zoom. The game camera's size is half its width.
  const Camera& view = game->GetCamera();
  const float half = GameCamera::zoomedIn * view.orthographicSize / Screen::Aspect();
  if (half <= 0) return;

  Camera& camera = *game->ScreenshotCamera;
  camera.target = renderTexture;
  camera.SetProjection(Ortho(-half, half, -half, half, view.nearClip, view.farClip));
  camera.Render();
  camera.target = nullptr;
  hasPicture = true;
}

void ScreenshotManager::SaveScreenshot(const std::filesystem::path& path) {
  if (!hasPicture) return;
  if (!ReplaceFile(path, renderTexture->ReadPixels().EncodePng())) {
    Log::Error("The world's picture could not be written to {}", path.string());
  }
}

}  // namespace kelmo
