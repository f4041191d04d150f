/*
 * Runs two realms as a pair: both are set up and saved, but a frame's updates reach only the
 * current one. Until Setup fetches the camera, position and zoom are answered from the saved
 * fields, and afterwards from the camera. Setup must come before SetCameraPosition or Collider is
 * called, since neither checks for null.
 */
#include "world/model/world.h"

#include "characters/character/jcharacter_manager.h"
#include "framework/orders/order_manager.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "framework/settings/settings_hub.h"
#include "framework/values/timestamp.h"
#include "world/camera/game_camera.h"
#include "world/groups/jelly_group_manager.h"
#include "world/jellies.h"
#include "world/model/realm.h"
#include "world/model/section_manager.h"

namespace kelmo {

World::World()
    : PlayTime([this] { return PlayTime.Value() + Time::Delta(); }),
      outdoorRealm_(std::make_unique<Realm>(*this, OutdoorRealmId, true)),
      insideRealm_(std::make_unique<Realm>(*this, InsideRealmId, false)),
      characterManager_(std::make_unique<JCharacterManager>()),
      orderManager_(std::make_unique<kelmo::OrderManager>()),
      jellyGroupManager_(std::make_unique<kelmo::JellyGroupManager>()) {}

World::~World() = default;

std::unique_ptr<World> World::CreateWorld(std::optional<std::int64_t> id) {
  auto world = std::make_unique<World>();
  // Set before saving, because Id() reads this field. An id passed in is taken without a look at
  // the disk.
  world->CreatedTimestamp = id ? *id : NewId();
  DataManager::SaveWorld(*world);
  return world;
}

std::int64_t World::NewId() {
  std::int64_t id = Timestamp::Now();
  // With paths for 100 and 101 present, a start at 100 gives 102. A failed lookup counts as
  // absent, which ends the loop instead of throwing.
  for (std::error_code error; std::filesystem::exists(FilePaths::WorldBasePath(id), error);) ++id;
  return id;
}

void World::Setup() {
  bounds_ = Rect::Around({}, Jellies::Settings().WorldSizeAsMultipleOfSectionSize());
  collider_ = std::make_unique<InvertedPrimitiveCollider>(*this, Vector2(), bounds_, CollisionLayer::World);
  gameCamera_ = GameCamera::Instance();
  // Needs the camera from the line above.
  SetCameraPosition(SavedPosition);
  outdoorRealm_->RealmSetup();
  insideRealm_->RealmSetup();
  characterManager_->Setup();
}

void World::Update() {
  CurrentRealm().Update();
  orderManager_->Process();
}

void World::LateUpdate() { CurrentRealm().LateUpdate(); }

void World::SaveData() {
  // A blocked save leaves the sections' dirty flags alone, so a later one still writes them.
  if (Jellies::Instance()->IsSaveBlocked()) return;
  insideRealm_->SectionManager().SaveDirtySections();
  outdoorRealm_->SectionManager().SaveDirtySections();
  DataManager::SaveWorld(*this);
  SavedPosition = CameraPosition();
}

void World::SaveScreenshot() const { DataManager::SaveWorldScreenshot(*this); }

void World::SwitchRealm() {
  // Leaving comes first, while the realm being left is still the current one.
  CurrentRealm().OnLeaveRealm();
  currentRealmId_ = GetNotCurrentRealm().Id();
}

Vector2 World::CameraPosition() const { return gameCamera_ ? gameCamera_->GetCurrentPosition() : SavedPosition; }

void World::SetCameraPosition(Vector2 position) { gameCamera_->SetCurrentPosition(position); }

ZoomLevelType World::GetCurrentZoomLevelType() const {
  return gameCamera_ ? gameCamera_->GetCurrentZoomLevelType() : SavedZoomLevelType;
}

ICollider& World::Collider() { return *collider_; }

}  // namespace kelmo
