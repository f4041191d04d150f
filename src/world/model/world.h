#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "characters/collision/collider.h"
#include "engine/math/rect.h"
#include "framework/containers/frame_cached.h"
#include "world/camera/zoom_level_type.h"

namespace kelmo {

class GameCamera;
class JCharacterManager;
class JellyGroupManager;
class OrderManager;
class Realm;

// One saved world in memory: its two realms, its characters and its pending orders. It can be loaded and saved in
// any scene; Setup, which only the game scene calls, brings it to life.
class World final : public IColliderOwner {
 public:
  static constexpr int OutdoorRealmId = 1;
  static constexpr int InsideRealmId = 2;

  World();
  ~World() override;

  // Makes an untouched world and saves it at once.
  static std::unique_ptr<World> CreateWorld(std::optional<std::int64_t> id = {});
  // The time now, raised until no world has it.
  static std::int64_t NewId();

  void Setup();
  void Update();
  void LateUpdate();
  void SaveData();
  void SaveScreenshot() const;

  std::int64_t Id() const { return CreatedTimestamp; }
  const Rect& Bounds() const { return bounds_; }

  Realm& OutdoorRealm() const { return *outdoorRealm_; }
  Realm& InsideRealm() const { return *insideRealm_; }
  Realm& CurrentRealm() const { return CurrentRealmId() == OutdoorRealmId ? OutdoorRealm() : InsideRealm(); }
  int CurrentRealmId() const { return currentRealmId_; }
  // For a world that is not set up yet. Any id but the outdoor one means inside.
  void SetCurrentRealmId(int id) { currentRealmId_ = id == OutdoorRealmId ? OutdoorRealmId : InsideRealmId; }
  Realm& GetOtherRealm(const Realm& realm) const { return &realm == &InsideRealm() ? OutdoorRealm() : InsideRealm(); }
  Realm& GetNotCurrentRealm() const { return GetOtherRealm(CurrentRealm()); }
  // Only flips the model; the whole sequence is Jellies::SwitchRealm.
  void SwitchRealm();

  JCharacterManager& CharacterManager() const { return *characterManager_; }
  kelmo::OrderManager& OrderManager() const { return *orderManager_; }
  kelmo::JellyGroupManager& JellyGroupManager() const { return *jellyGroupManager_; }

  // The live camera's once the world is set up, the saved ones before.
  Vector2 CameraPosition() const;
  void SetCameraPosition(Vector2 position);
  ZoomLevelType GetCurrentZoomLevelType() const;

  // Solid everywhere outside the bounds.
  ICollider& Collider() override;

  std::int64_t CreatedTimestamp = 0;
  // The clock of the moving platforms. It advances only in frames that read it.
  FrameCached<float> PlayTime;
  Vector2 SavedPosition;
  ZoomLevelType SavedZoomLevelType = ZoomLevelType::Close;

 private:
  std::unique_ptr<Realm> outdoorRealm_;
  std::unique_ptr<Realm> insideRealm_;
  int currentRealmId_ = OutdoorRealmId;
  std::unique_ptr<JCharacterManager> characterManager_;
  std::unique_ptr<kelmo::OrderManager> orderManager_;
  std::unique_ptr<kelmo::JellyGroupManager> jellyGroupManager_;
  Rect bounds_;
  std::unique_ptr<ICollider> collider_;
  GameCamera* gameCamera_ = nullptr;
};

}  // namespace kelmo
