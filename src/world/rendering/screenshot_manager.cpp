#include "world/rendering/screenshot_manager.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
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

Rect ScreenshotManager::Area() {
  const GameCamera* game = GameCamera::Instance();
  if (!game) return {};
  // As tall as the view at the close zoom. The game camera's size is half its width.
  const float half = GameCamera::zoomedIn * game->GetCamera().orthographicSize / Screen::Aspect();
  return half > 0 ? Rect::Around(game->GetCurrentPosition(), Vector2(2 * half)) : Rect();
}

void ScreenshotManager::TakeScreenshot() {
  const GameCamera* game = GameCamera::Instance();
  const Rect square = Area();
  if (!renderTexture || square.width <= 0) return;

  // Cut from the frame the child has just been shown, before the buttons and the fade go over it: drawing the world
  // a second time would cost a good part of a frame.
  // At the close zoom the view is exactly as tall as the square, but for rounding.
  constexpr float kRounding = 1e-3f;
  const Camera& view = game->GetCamera();
  const float half = square.width / 2;
  const Vector2 inView = game->GetFrustum().Size() / 2.f;
  if (inView.x > half - kRounding && inView.y > half - kRounding) {
    const Vector2 shown(std::min({half, inView.x, inView.y}));
    const Vector2 center = square.Center();
    const Rect area =
        Rect::MinMax(view.WorldToViewport({center - shown, 0}), view.WorldToViewport({center + shown, 0}));
    if (Graphics::CopyView(area, *renderTexture)) hasPicture = true;
    return;
  }

  // Nearer than the close zoom, as on the way through a door, the view does not hold the square: the world is drawn
  // again for it alone.
  Camera& camera = *game->ScreenshotCamera;
  camera.SetProjection(Ortho(-half, half, -half, half, view.nearClip, view.farClip));
  camera.target = renderTexture;
  camera.Render();
  camera.target = nullptr;
  hasPicture = true;
}

void ScreenshotManager::SaveScreenshot(const std::filesystem::path& path) {
  if (!hasPicture) return;
  if (std::error_code error; !ReplaceFile(path, renderTexture->ReadPixels().EncodePng(), error))
    Log::Error("The world's picture could not be written to {}: {}", LogName(path), error.message());
}

}  // namespace kelmo
