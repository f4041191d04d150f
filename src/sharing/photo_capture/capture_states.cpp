/*
 * Takes a photo as a chain of states, each of which requests its successor through the context.
 * While the viewfinder is up, the capture area follows the zoom; the shutter then fixes the view,
 * and later states render it, add the code and logo, save it, flash and show it. CaptureArea and
 * ScreenShot carry the work from state to state. Touch input is off from the shutter until the
 * photo can be dismissed, and putting it away leads back to the viewfinder.
 */
#include "sharing/photo_capture/capture_states.h"

#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/io/preferences.h"
#include "engine/scene/time.h"
#include "growth/online/game_analytics.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/touch_input_system.h"
#include "sharing/camera_roll/native_utils.h"
#include "sharing/photo_capture/camera_snap.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "sharing/photo_capture/photo_frame_controller.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/camera/fade_quad.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"

namespace kelmo::PhotoCapture {
namespace {

constexpr Vector2 kCloseArea{7, 5};
constexpr float kFlashLength = 0.83f;
constexpr float kShakeTime = 1.15f;

GameCamera& View() { return *GameCamera::Instance(); }

void UpdateCaptureArea(StateContext& context) {
  // A photo zoom level of 2 makes the area 14 by 10 cells.
  context.CaptureArea = Rect::Around({}, kCloseArea * View().GetCurrentPhotoZoomLevel());
}

int CellsAcross(const StateContext& context) { return RoundToInt(context.CaptureArea.width); }

void MoveViewFinder(const StateContext& context) {
  constexpr Vector2 kDirections[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  // An area of 14 by 10 at a target zoom level of 2 has a half size of 3.5 by 2.5. The parent's
  // scale comes in below so that the corners spread and close with it.
  const Vector2 halfSize = context.CaptureArea.Size() / View().TargetZoomLevel() / 2.f;
  for (size_t i = 0; i < context.ViewFinderCorners.size(); ++i) {
    SceneObject& corner = *context.ViewFinderCorners[i];
    const Vector3 target(kDirections[i] * halfSize * corner.Parent()->LocalScale().x, corner.Position().z);
    corner.SetPosition(Lerp(corner.Position(), target, 5 * Time::Delta()));
  }
}

Image RenderView(const Rect& area) {
  // The height follows the area's shape, cut to whole pixels: 7 by 5 at 640 wide gives 457 rows.
  const auto target =
      std::make_shared<RenderTarget>(kPhotoSize, static_cast<int>(area.height / area.width * kPhotoSize));
  const Camera& view = View().GetCamera();
  Camera& camera = *View().ScreenshotCamera;
  camera.target = target;
  camera.SetProjection(Ortho(area.XMin(), area.XMax(), area.YMin(), area.YMax(), view.nearClip, view.farClip));
  camera.Render();
  camera.target = nullptr;
  return target->ReadPixels();
}

}  // namespace

void WaitingForCapture::_Activate(StateContext& /*context*/) {
  const GUIManager& gui = Jellies::GuiManager();
  gui.PhotoFrame->SetFrameColor(gui.PhotoCaptureModeFrameColor);
}

void WaitingForCapture::_Process(StateContext& context) {
  UpdateCaptureArea(context);
  CameraSnap::Glide(CellsAcross(context));
  MoveViewFinder(context);
}

void WaitingForCapture::_OnCapture(StateContext& context) {
  Jellies::Audio().PlayEffect(Jellies::Sounds().CameraShutter);
  UpdateCaptureArea(context);
  // Following and panning stop before the jump, or they could pull the camera off the grid again.
  View().StopFollowing();
  View().StopPan();
  View().SetCurrentPosition(CameraSnap::GetGridClampedCameraPosition(CellsAcross(context)));
  View().SetZoomLevel(View().TargetZoomLevel());
  // Nothing may move the world until the photo is shown.
  TouchInputSystem::system->Deactivate();
  context.Request<Capture>();
}

void Capture::_OnPostRender(StateContext& context) {
  context.ScreenShot = RenderView(context.CaptureArea);
  // Within a state, plain Process would name the hook inherited from ImmediateState, so the type
  // needs its namespace.
  context.Request<PhotoCapture::Process>();
}

// With the camera held at x 10.7, an area 7 wide starts at 7.2 and is recorded from 7.
void Process::_Activate(StateContext& context) {
  // Whole cells, even where the world's edge has kept the camera off the grid.
  const Rect area =
      Rect::At(glm::round(View().GetCurrentPosition() + context.CaptureArea.Min()), context.CaptureArea.Size());
  const Image code = CreateBlockCodeImage(RecordArea(area), *Jellies::GuiManager().SaltImage);
  context.ScreenShot = CompositeScreenshot(context.ScreenShot, context.Logo, code);
}

// Asking here and not in _Activate lets the activation finish first; a request made there would
// run the saving inside it.
void Process::_Process(StateContext& context) { context.Request<Save>(); }

void Save::_Activate(StateContext& context) {
  // With nothing stored the default of 1 applies, so only a stored 0 turns saving off.
  if (Preferences::GetInt("save_to_photo", 1) != 0) NativeUtils::SavePngToAlbum(context.ScreenShot.EncodePng());
  Analytics::SendPhotoTakenEvent(View().TargetZoomLevel());
}

void Save::_Process(StateContext& context) { context.Request<Flash>(); }

void Flash::_Activate(StateContext& /*context*/) {
  // The same state object serves every photo, so the time of the last flash must be cleared.
  flashTime_ = 0;
  FadeQuad::Instance()->FadeInWhite(true);
}

void Flash::_Process(StateContext& context) {
  flashTime_ += Time::Delta();
  if (flashTime_ >= kFlashLength) context.Request<Present>();
}

// The new picture is set before the preview is switched on, so that the previous photo does not
// show.
void Present::_Activate(StateContext& context) {
  Material& print = context.Preview->Find("PhotoFrame/PhotoImage")->Get<MeshRenderer>()->OwnMaterial();
  print.SetMainTexture(std::make_shared<Texture>(context.ScreenShot));
  context.Preview->SetActive(true);
  context.PreviewAnimator->SetTrigger("present");
}

void Present::_Process(StateContext& context) {
  if (context.PreviewAnimator->IsInState("idle")) context.Request<WaitingForDismiss>();
}

void WaitingForDismiss::_Activate(StateContext& /*context*/) { TouchInputSystem::system->Reactivate(); }

void WaitingForDismiss::_OnPhotoDismissed(StateContext& context) { context.Request<PutAwayPhoto>(); }

void PutAwayPhoto::_Activate(StateContext& context) {
  context.PreviewAnimator->SetTrigger("put_away");
  deactivateTimer_ = 0;
  Jellies::Audio().PlayEffect(Jellies::Sounds().CameraPhotoPutAway);
}

void PutAwayPhoto::_Process(StateContext& context) {
  // The request has already left this state when it returns, so nothing more may be done here.
  if (context.PreviewAnimator->IsInState("hidden")) return context.Request<WaitingForCapture>();
  // Once the timer has reached its limit it stands still, so the album button shakes once per
  // photo, in the update that crosses 1.15.
  if (deactivateTimer_ >= kShakeTime) return;
  deactivateTimer_ += Time::Delta();
  if (deactivateTimer_ >= kShakeTime) Jellies::GuiManager().AlbumButton->Shake();
}

void PutAwayPhoto::_Deactivate(StateContext& context) { context.Preview->SetActive(false); }

}  // namespace kelmo::PhotoCapture
