#pragma once

#include "engine/scene/template.h"
#include "platform/desktop/device_screen.h"

namespace kelmo {

class AudioSource;
class Camera;
class HomeTiles;

// The pane in front of the game, where the tiles and the device's screens are. It outlives every scene, and keeps
// the fingers that land on it from the game.
class DeviceLayer final : public Component, Input::Cover {
 public:
  static DeviceLayer& Create();
  static DeviceLayer* Instance() { return instance; }

  // Shows a screen in the place of the one that is up, which is closed first.
  template <std::derived_from<DeviceScreen> T, class... Args>
  T& Open(Args&&... args) {
    if (Front()) Front()->Close();
    const Building building;
    T& screen = Object().AddChild("Screen").Add<T>(std::forward<Args>(args)...);
    front_ = &screen;
    return screen;
  }

  DeviceScreen* Front() const { return front_ && !front_->IsClosed() ? front_.Get() : nullptr; }
  HomeTiles& Tiles() const { return *tiles_; }

  // One of the baked effects. It is heard even while the game is turned down.
  void Play(std::string_view effect) const;
  void StopSound() const;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;
  bool TakesPress(Vector2 position) const override;
  bool TakesKeys() const override { return Front() != nullptr; }

  static inline Handle<DeviceLayer> instance;

  Handle<DeviceScreen> front_;
  HomeTiles* tiles_ = nullptr;
  Camera* camera_ = nullptr;
  AudioSource* speaker_ = nullptr;
};

}  // namespace kelmo
