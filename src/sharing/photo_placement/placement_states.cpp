/*
 * Carries a photo from being picked to being stamped into the world, one state at a time, with
 * results passed on through the shared context. SelectPhoto has the photo read in a job beside the
 * game and stores the outcome; the search states then play the mascot's animation over a verdict
 * that is already known. With a code found, the preview is built and drawn, and
 * WaitingForPlacement and DoPlacement alternate from there. Without one, the flow returns to the
 * view finder. Reading can also start earlier through ReadPhoto::Ahead, whose progress sits in one
 * static slot that SelectPhoto empties.
 */
#include "sharing/photo_placement/placement_states.h"

#include "characters/objects/jelly_object.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/time.h"
#include "framework/persistence/game_state.h"
#include "growth/online/game_analytics.h"
#include "interface/gui/gui_manager.h"
#include "sharing/photo_capture/camera_snap.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "sharing/photo_capture/photo_composition.h"
#include "sharing/photo_capture/photo_frame_controller.h"
#include "sharing/photo_capture/texture_blitter.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/radio_manager.h"
#include "world/audio/simply_audio.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo::PhotoPlacement {
namespace {

// The search is shown for the first few photos that have a code, and for all that have none.
constexpr std::string_view ShowWimbleCounter = "ShowWimble";
constexpr int NumberOfTimesToShowWimble = 3;

constexpr int kSearchPhotoSize = 512;
constexpr Color kPreviewTint{1, 1, 1, 0.66f};
constexpr float kAppearingDuration = 0.6f;

void ShowOnMesh(const StateContext& context, std::shared_ptr<Texture> picture, const Color& tint) {
  Material& material = context.PlacementMesh->OwnMaterial();
  material.SetMainTexture(std::move(picture));
  material.SetColor(tint);
}

void ClearMesh(const StateContext& context) {
  ShowOnMesh(context, nullptr, kWhite);
  context.PlacementMesh->SetEnabled(false);
}

// The cell is emptied first, so that nothing merges.
void Place(const Jelly& jelly, Vector2 position) {
  Jellies::JellyManager().RemoveJellyAtPosition(position, JellyAnimationFlag::NONE, false);
  Jellies::JellyManager().DropJellyAtPosition(jelly, position, JellyAnimationFlag::NONE, false);
}

void Place(const std::shared_ptr<JellyObject>& object, Vector2 position) {
  object->SetGridPosition(Vector2i(position));
  object->SetBlueprint(object->Blueprint());
  Jellies::CurrentRealm().AddObject(*object, {.fromBulkPlacement = true});
}

struct ReadingAhead {
  std::weak_ptr<Texture> photo;
  std::optional<Image> pixels;  // Those of the photo, when they were kept.
  PictureWork::Job<ReadPhoto> reading;
  std::optional<ReadPhoto> read;
};

// A file that cannot be decoded becomes a single pixel stretched to full size, so there is still a
// picture to show.
Image SearchedPicture(std::span<const uint8_t> file) {
  const Image photo = Image::Decode(file).value_or(Image(1, 1));
  return TextureBlitter::PointResize(photo, kSearchPhotoSize, kSearchPhotoSize);
}

ReadPhoto Read(Bytes file, const Image& saltImage) {
  ReadPhoto read{.area = ReadAreaFromPhoto(file, saltImage), .searched = SearchedPicture(file)};
  read.file = std::move(file);
  return read;
}

ReadingAhead& Reading() {
  static ReadingAhead reading;
  return reading;
}

}  // namespace

PictureWork::Job<ReadPhoto> ReadPhoto::FromFile(Bytes file, Image saltImage) {
  // The job owns its file and salt image, as it may outlive the caller's; mutable lets the file be
  // moved on into the result.
  return PictureWork::Start([file = std::move(file), saltImage = std::move(saltImage)]() mutable {
    return Read(std::move(file), saltImage);
  });
}

// The file is only searched, and never written: it need not be small, and a photo hardly shrinks anyway.
PictureWork::Job<ReadPhoto> ReadPhoto::FromPixels(Image pixels, Image saltImage) {
  return PictureWork::Start([pixels = std::move(pixels), saltImage = std::move(saltImage)] {
    return Read(pixels.EncodePng(Image::Channels::Rgb, Image::Effort::Fastest), saltImage);
  });
}

// The photo is fetched from the GPU here, unless its pixels were kept, which takes about as long as a frame of play;
// the rest is done beside the game while the loading figure plays.
bool ReadPhoto::Ahead(const std::shared_ptr<Texture>& photo, const Image& saltImage) {
  ReadingAhead& reading = Reading();
  // Repeated calls take one step at a time: hand over the job, wait for it, then take its result
  // and keep it. Another photo resets the slot and starts over.
  if (reading.photo.lock() != photo) reading = {.photo = photo};
  if (reading.read) return true;
  if (!reading.reading.IsHanded()) {
    Image pixels = reading.pixels ? *std::exchange(reading.pixels, std::nullopt) : photo->ReadPixels();
    reading.reading = FromPixels(std::move(pixels), saltImage);
    return false;
  }
  if (reading.reading.IsDone()) reading.read = reading.reading.Take();
  return reading.read.has_value();
}

void ReadPhoto::KeepPixels(const std::shared_ptr<Texture>& photo, Image pixels) {
  Reading() = {.photo = photo, .pixels = std::move(pixels)};
}

std::optional<ReadPhoto> ReadPhoto::TakeReadAhead(const std::shared_ptr<Texture>& photo) {
  // The slot is emptied whatever it holds, so a reading that is unfinished or belongs to another
  // photo is dropped, and SelectPhoto has to start its own.
  ReadingAhead reading = std::exchange(Reading(), {});
  if (reading.photo.lock() != photo) return {};
  return std::move(reading.read);
}

void StateContext::Cancel() {
  Request<Inactive>();
  ImageFile = {};
  SearchedPicture.reset();
  CompactAreaData.reset();
  Area.Clear();
  ClearMesh(*this);
  PlacementFrame->SetActive(false);
  PlaceButton->SetHidden(true, true);
  LoadingVisualiser->ResetTrigger("search");
  LoadingVisualiser->PlayState("hidden");
  PhotoToStampEffect->SetActive(false);
}

void StateContext::CancelToViewFinder() {
  Cancel();
  Jellies::GuiManager().RequestGUIModeSwitch<JellyGUI::PhotoCaptureMode>();
}

void Inactive::_Activate(StateContext& context) {
  // The controller makes the machine before it assigns the parts, so the pointer can still be null
  // if this runs that early.
  if (context.PlacementSearchBg) context.PlacementSearchBg->SetEnabled(false);
}

void SelectPhoto::_Activate(StateContext& context) {
  const GUIManager& gui = Jellies::GuiManager();
  gui.PhotoFrame->SetFrameColor(gui.PhotoPlacementModeFrameColor);
  imagePickComplete_ = false;
  picking_ = true;
  imageFile_ = {};

  // Moving the pointer out leaves null behind, so a later visit opens the album instead of taking
  // the same photo again.
  const std::shared_ptr<Texture> photo = std::move(context.PhotoToPlace);
  if (!photo) return NativeImagePicker::SelectImage(*this);
  readAhead_ = ReadPhoto::TakeReadAhead(photo);
  if (!readAhead_) reading_ = ReadPhoto::FromPixels(photo->ReadPixels(), *gui.SaltImage);
  imageSize_ = {photo->Width(), photo->Height()};
  imagePickComplete_ = true;
}

void SelectPhoto::_Deactivate(StateContext& /*context*/) {
  picking_ = false;
  readAhead_.reset();
  reading_.Abandon();
}

std::span<uint8_t> SelectPhoto::GetBufferForImage(size_t requiredSize) {
  if (!picking_) return {};
  imageFile_.resize(requiredSize);
  return imageFile_;
}

void SelectPhoto::OnImageLoaded(int width, int height) {
  if (!picking_) return;
  imageSize_ = {width, height};
  imagePickComplete_ = true;
  reading_ = ReadPhoto::FromFile(std::exchange(imageFile_, {}), *Jellies::GuiManager().SaltImage);
}

void SelectPhoto::OnImageLoadCancelled() {
  if (!picking_) return;
  imageFile_ = {};
  // Complete with nothing being read: _Process finds no result and goes back to the view finder.
  imagePickComplete_ = true;
}

void SelectPhoto::_Process(StateContext& context) {
  if (!imagePickComplete_) return;
  if (reading_.IsHanded()) {
    if (!reading_.IsDone()) return;
    readAhead_ = reading_.Take();
  }
  if (!readAhead_) return context.CancelToViewFinder();

  context.ImageFile = std::move(readAhead_->file);
  context.ImageSize = imageSize_;
  context.CompactAreaData = std::move(readAhead_->area);
  context.SearchedPicture = std::move(readAhead_->searched);
  readAhead_.reset();
  Analytics::SendSelectedPhotoEvent(context.CompactAreaData.has_value());

  // The counter moves only for photos with a code. The first three find 0, 1 and 2 and get the
  // search; from the fourth on it reads 3, and CodeFound follows directly.
  if (context.CompactAreaData) {
    if (GameState::GetCounterValue(ShowWimbleCounter) >= NumberOfTimesToShowWimble) return context.Request<CodeFound>();
    GameState::IncrementCounter(ShowWimbleCounter);
  }
  context.Request<VisualiseSearch>();
}

void VisualiseSearch::_Activate(StateContext& context) {
  context.LoadingVisualiser->SetTrigger("search");
  context.LoadingVisualiser->SetBool("code_found", context.CompactAreaData.has_value());

  const Bytes file = std::exchange(context.ImageFile, {});
  const std::optional<Image> ahead = std::exchange(context.SearchedPicture, std::nullopt);
  const Image shown = ahead ? *ahead : SearchedPicture(file);
  ShowOnMesh(context, std::make_shared<Texture>(shown, TextureOptions{.smooth = false}), kWhite);

  // Makes the longer side 1: 1024 by 768 gives 1 by 0.75, and at a mesh scale of 1.62 about 1.62
  // by 1.22. The texture is square, so this is what restores the photo's proportions.
  const Vector2 aspect = context.ImageSize / std::max(context.ImageSize.x, context.ImageSize.y);
  context.PlacementMesh->Object().SetLocalScale(Vector3(aspect, 1) * context.PlacementMeshScale);
  context.PlacementMesh->SetEnabled(true);
  context.PlacementSearchBg->SetEnabled(true);
}

void VisualiseSearch::_Process(StateContext& context) {
  // Leaving before "show" could let the next state see the mascot still "hidden" and take the
  // search for finished.
  if (!context.LoadingVisualiser->IsInState("show")) return;
  if (context.CompactAreaData) return context.Request<CodeFound>();
  context.Request<CodeNotFound>();
}

void Searching::_Activate(StateContext& /*context*/) {
  searchComplete_ = false;
  Jellies::CurrentRealm().RadioManager().ForceMusic(false);
}

bool Searching::Search(const StateContext& context, std::string_view verdictState, const SAEffect* verdictSound) {
  // Once the verdict is in, later calls end here, so its sound plays once although the animation
  // may stay in that state for many frames.
  if (searchComplete_) return false;
  searchComplete_ = context.LoadingVisualiser->IsInState(verdictState);
  if (searchComplete_) {
    Jellies::Audio().PlayEffect(verdictSound);
  } else {
    soundSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().PhotoSearchingForCode, soundSource_);
  }
  return searchComplete_;
}

void Searching::_Deactivate(StateContext& /*context*/) { Jellies::CurrentRealm().RadioManager().ForceMusic(true); }

void CodeFound::_Process(StateContext& context) {
  // Hidden means that the search is over, or that it was skipped, as it is after the third photo
  // with a code.
  if (context.LoadingVisualiser->IsInState("hidden")) return context.Request<CreatePlacementTexture>();
  Search(context, "found", Jellies::Sounds().PhotoSearchSucceeded);
}

void CodeNotFound::_Process(StateContext& context) {
  if (context.LoadingVisualiser->IsInState("hidden")) return context.CancelToViewFinder();
  if (Search(context, "not_found_start", Jellies::Sounds().PhotoSearchFailed))
    context.BackgroundButton->SetActive(true);
}

void CodeNotFound::_Deactivate(StateContext& context) {
  // This override replaces the base version, which turns the music back on, so that one has to be
  // called here.
  Searching::_Deactivate(context);
  ClearMesh(context);
  context.BackgroundButton->SetActive(false);
  context.LoadingVisualiser->ResetTrigger("dismiss");
}

void CreatePlacementTexture::_Activate(StateContext& context) {
  // value() throws without an area. CodeFound alone leads here, and it is requested only when
  // there is one.
  context.Area.Build(context.CompactAreaData.value());
  // The sparkle belongs to the search, which a child sees only for her first photos.
  if (GameState::GetCounterValue(ShowWimbleCounter) <= NumberOfTimesToShowWimble)
    context.PhotoToStampEffect->SetActive(true);
  Jellies::Audio().PlayEffect(Jellies::Sounds().PlacementFrameAppears);
}

void CreatePlacementTexture::_Process(StateContext& context) {
  ShowOnMesh(context, context.Area.Render(*context.PlacementCamera), kPreviewTint);
  // Reset here and not in WaitingForPlacement, which is also entered after each stamping: the
  // preview grows in once and then stays at full size.
  context.AppearingTimer = 0;
  context.PlaceButton->SetHidden(false, true);
  context.Request<WaitingForPlacement>();
}

// Once the picture is taken the stage is no longer needed; the matrix and the objects stay for
// DoPlacement.
void CreatePlacementTexture::_Deactivate(StateContext& context) { context.Area.Hide(); }

void WaitingForPlacement::_Activate(StateContext& context) {
  context.PlacementMesh->SetEnabled(true);
  context.PlacementFrame->SetActive(true);
  context.PlacementSearchBg->SetEnabled(false);
  // Sets the scale at once, so that the mesh is not drawn with the size it had for the photo.
  _Process(context);
}

void WaitingForPlacement::_Process(StateContext& context) {
  context.AppearingTimer = std::min(context.AppearingTimer + Time::Delta(), kAppearingDuration);
  const float appeared = context.AppearAnimationCurve.Evaluate(context.AppearingTimer / kAppearingDuration);

  // A photo is either seven cells wide or twice that.
  const int width = context.Area.Matrix().Size().X;
  // Dividing by the zoom keeps the preview in step with the world's cells: fourteen cells at zoom
  // 1 give 2, so the frame of seven by five units becomes fourteen by ten; at zoom 2 the scale is
  // 1.
  const float scale = appeared * (width == 7 ? 1.f : 2.f) / GameCamera::Instance()->ZoomLevel();
  context.PlacementMesh->Object().SetLocalScale({Vector2(scale * kSevenCellScale), appeared});
  context.PlacementFrame->SetLocalScale({Vector2(scale), appeared});
  CameraSnap::Glide(width);
}

void WaitingForPlacement::_Deactivate(StateContext& context) { context.PlacementMesh->SetEnabled(false); }

void WaitingForPlacement::_OnPlace(StateContext& context) { context.Request<DoPlacement>(); }

void DoPlacement::_Activate(StateContext& context) {
  FillQueue(context.Area);
  placed_ = 0;
  // The state lasts at least as long as the stamp's clip, even when all orders fit in one frame.
  minimumPlacementTime_ = context.StampEffect->FirstClipLength();
  context.StampEffect->Object().SetActive(true);
  Jellies::Audio().PlayEffect(Jellies::Sounds().PhotoPlaced);
}

void DoPlacement::FillQueue(const AreaPreview& area) {
  const JellyMatrix& matrix = area.Matrix();
  // Where the area's lower left corner lands: with the camera at x = 20 and fourteen cells, at 13,
  // so the cell in column 3 goes to 16.
  const Vector2 corner = CameraSnap::GetGridClampedCameraPosition(matrix.Size().X) - matrix.Size().ToVector2() / 2.f;
  for (int i = 0; i < matrix.Length(); ++i) {
    if (const std::optional<Jelly> jelly = matrix.GetJelly(i))
      placementQueue_.push_back({*jelly, matrix.IToXY(i).Add(corner)});
  }
  for (const auto& object : area.Objects()) {
    // Objects stand at stage positions, so the stage's corner is taken off. A clone goes into the
    // world, and the preview's own object stays for the next stamping.
    placementQueue_.push_back({object->Clone(), object->GridPosition().Add(corner - area.Corner())});
  }
}

void DoPlacement::_Process(StateContext& context) {
  // 150 orders take three frames: 64, 64 and 22. The loop goes on from placed_, which keeps its
  // value between frames.
  for (const size_t end = std::min(placed_ + PLACEMENTS_PER_STEP, placementQueue_.size()); placed_ < end; ++placed_) {
    const PlacementOrder& order = placementQueue_[placed_];
    std::visit([&](const auto& what) { Place(what, order.position); }, order.what);
  }
  minimumPlacementTime_ -= Time::Delta();
  if (placed_ == placementQueue_.size() && minimumPlacementTime_ < 0) context.Request<WaitingForPlacement>();
}

void DoPlacement::_Deactivate(StateContext& context) {
  placementQueue_.clear();
  context.StampEffect->Object().SetActive(false);
}

}  // namespace kelmo::PhotoPlacement
