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

void ScreenshotManager::TakeScreenshot() {
  const GameCamera* game = GameCamera::Instance();
  if (!renderTexture || !game) return;

  // As tall as the view at the close zoom. The game camera's size is half its width.
  const Camera& view = game->GetCamera();
  const float half = GameCamera::zoomedIn * view.orthographicSize / Screen::Aspect();
  if (half <= 0) return;

  // Cut from the frame the child has just been shown, before the buttons and the fade go over it: drawing the world
  // a second time would cost a good part of a frame. Nearer than the close zoom, as on the way through a door, the
  // view is smaller than that square, and the picture is the largest square that it holds.
  const Vector2 center = game->GetCurrentPosition();
  const Vector2 inView = game->GetFrustum().Size() / 2.f;
  const float shown = std::min({half, inView.x, inView.y});
  const Rect area = Rect::MinMax(view.WorldToViewport({center - shown, 0}), view.WorldToViewport({center + shown, 0}));
  if (Graphics::CopyView(area, *renderTexture)) hasPicture = true;
}

void ScreenshotManager::SaveScreenshot(const std::filesystem::path& path) {
  if (!hasPicture) return;
  if (!ReplaceFile(path, renderTexture->ReadPixels().EncodePng())) {
    Log::Error("The world's picture could not be written to {}", path.string());
  }
}

}  // namespace kelmo
