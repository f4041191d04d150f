/*
 * Builds and drives the pane in front of the game. Create() gives it a camera, a speaker and the
 * tiles, and OnWake() registers it as the input's cover, which is asked through TakesPress()
 * whether a press belongs to it. Each update hands the cover's touches to the screen in front or
 * to the tiles, and the late update then settles what is drawn.
 */
#include "platform/desktop/device_layer.h"

#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/sound/audio_source.h"
#include "platform/desktop/home_tiles.h"

namespace kelmo {
namespace {

constexpr int kAfterTheGame = 100;

}  // namespace

DeviceLayer& DeviceLayer::Create() {
  const Building building;
  SceneObject& object = SceneObject::Create("Device");
  object.KeepAcrossScenes();
  object.SetLayer(Layer::Device);
  auto& layer = object.Add<DeviceLayer>();

  Camera& camera = *(layer.camera_ = &object.AddChild("Camera", -kForward).Add<Camera>());
  // An orthographic size is half the height: at 16:9 the view is 14 by 7.875 units, which gives
  // 3.9375.
  camera.orthographicSize = DeviceScreen::View().height / 2;
  camera.order = kAfterTheGame;
  // The game's picture has to stay, since this camera draws over it.
  camera.clear = Camera::Clear::Nothing;
  camera.layerMask = MaskOf(Layer::Device);

  layer.speaker_ = &object.Add<AudioSource>();
  layer.speaker_->BypassMasterVolume();
  layer.tiles_ = &object.AddChild("Tiles").Add<HomeTiles>();
  return layer;
}

void DeviceLayer::OnWake() {
  instance = this;
  Input::SetCover(this);
}

void DeviceLayer::OnDestroy() { Input::SetCover(nullptr); }

// A screen takes presses anywhere, even beside its buttons; without one, just those on a tile are
// taken.
bool DeviceLayer::TakesPress(Vector2 position) const {
  return Front() || tiles_->ButtonAt(DeviceScreen::ToUnits(position));
}

void DeviceLayer::OnUpdate() {
  for (const Touch& touch : Input::CoverPointers()) {
    // Front() is asked anew at each step, because Follow() may close the screen or open another.
    if (Front()) Front()->Follow(touch);
    // The tiles hear every finger, or one that they had when a screen opened would stay pressed.
    if (!Front() || touch.IsOver()) tiles_->Follow(touch);
  }
  if (Front() && Input::CoverKeyUp(Key::Escape)) Front()->Close();
}

void DeviceLayer::OnLateUpdate() {
  tiles_->Object().SetActive(!Front() && tiles_->IsAnyShown());
  camera_->SetEnabled(Front() || tiles_->Object().IsActive());
}

void DeviceLayer::Play(std::string_view effect) const {
  speaker_->SetClip(&AudioClip::Load(fmt::format("effects/{}.0.ogg", effect)));
  speaker_->Play();
}

void DeviceLayer::StopSound() const { speaker_->Stop(); }

}  // namespace kelmo
