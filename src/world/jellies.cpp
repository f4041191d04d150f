/*
 * Runs the game scene: it sets up the parts, opens the world, drives it frame by frame, saves it,
 * and handles leaving the scene and switching realms. The static accessors go through the one
 * instance, and those for the world and its realm also need Setup to have opened a world. Leaving
 * and switching are routines that save, fade to white and do their work behind the white screen.
 * Neither starts while the other is under way.
 */
#include "world/jellies.h"

#include "characters/character/character_hub.h"
#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "characters/objects/jobject_hub.h"
#include "engine/graphics/camera.h"
#include "engine/io/log.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "framework/pools/object_pool.h"
#include "framework/settings/hardware_buttons.h"
#include "framework/settings/settings_hub.h"
#include "interface/gui/buttons/game_home_button.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/gui_modes.h"
#include "interface/inventory/inventory_manager.h"
#include "interface/touch/touch_input_system.h"
#include "interface/tutorial/tutorial_manager.h"
#include "interface/world_input/world_input_manager.h"
#include "sharing/menus/world_select.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/music_manager.h"
#include "world/audio/simply_audio.h"
#include "world/camera/fade_quad.h"
#include "world/camera/game_camera.h"
#include "world/effects/particle_hub.h"
#include "world/groups/jelly_group_manager.h"
#include "world/jelly/jelly_hub.h"
#include "world/jelly/jelly_manager.h"
#include "world/jelly/magic_manager.h"
#include "world/model/culling_manager.h"
#include "world/model/realm.h"
#include "world/model/world.h"
#include "world/rendering/jellies_renderer.h"
#include "world/rendering/mesh_hub.h"
#include "world/rendering/render_layer.h"
#include "world/rendering/repeat_time_motor.h"

namespace kelmo {
namespace {

// While the screen fades for a realm switch, the view closes in slowly on a point just above the door.
constexpr Vector2 kSwitchFocusOffset{0, 1};
constexpr float kSwitchZoomFactor = 0.5f;
constexpr float kSwitchZoomSpeed = 2;

// A world that cannot be read starts again under the same id, so that the sections it has are found.
std::unique_ptr<World> OpenChosenWorld() {
  const std::int64_t id = GameState::WorldIdToOpen();
  // Zero means that no particular world was asked for, so a new one is made without passing an id.
  if (id == 0) return World::CreateWorld();
  std::unique_ptr<World> world = DataManager::LoadWorld(id);
  return world ? std::move(world) : World::CreateWorld(id);
}

}  // namespace

// What a switch was asked to do. The routine holds it by value, because the callbacks run after
// the fade, long after SwitchRealm has returned.
struct Jellies::RealmSwitch {
  Handle<MasterBehaviour> focusObject;
  Vector3 realmPosition;
  std::function<void()> characterPreRealmSwitch;
  std::function<void()> characterPostRealmSwitch;
};

// Inside the class the accessors hide the types of the same names, hence the kelmo:: in front.
// This inventory is the one a player without a saved inventory starts with.
Jellies::Jellies()
    : objectPool(std::make_unique<kelmo::ObjectPool>()),
      inventoryManager_(std::make_unique<kelmo::InventoryManager>()) {}
Jellies::~Jellies() = default;

Jellies& Jellies::Self() { return *Instance(); }
SimplyAudio& Jellies::Audio() { return *Self().simplyAudio; }
JelliesAudioHubGame& Jellies::Sounds() { return *JelliesAudioHubGame::Instance(); }
JelliesParticleHub& Jellies::Particles() { return *Self().particles; }
JellyHub& Jellies::JellyHub() { return *Self().jellyHub; }
JObjectHub& Jellies::JObjects() { return *Self().jObjectHub; }
SettingsHub& Jellies::Settings() { return *Self().settings; }
MeshHub& Jellies::Meshes() { return *Self().meshes; }
CharacterHub& Jellies::CharacterHub() { return *Self().characterHub; }
GUIManager& Jellies::GuiManager() { return *Self().guiManager; }
GuiNotchPositioner& Jellies::GuiNotchPositioner() { return *Self().guiNotchPositioner; }
WorldInputManager& Jellies::InputManager() { return *Self().inputManager; }
MagicManager& Jellies::MagicManager() { return *Self().magicManager; }
TutorialManager& Jellies::TutorialManager() { return *Self().tutorialManager; }
JelliesRenderer& Jellies::JelliesRenderer() { return *Self().jelliesRenderer; }
ObjectPool& Jellies::ObjectPool() { return *Self().objectPool; }
DevicePerformance Jellies::DevicePerformance() { return DevicePerformanceExtensions::CurrentDevicePerformance(); }
InventoryManager& Jellies::InventoryManager() { return *Self().inventoryManager_; }
MusicManager& Jellies::MusicManager() { return *Self().musicManager_; }
World& Jellies::CurrentWorld() { return *Self().currentWorld_; }
// Looked up anew at each call, as are the jelly manager and the collision system below. After a
// switch they answer for the other realm, so do not hold on to a reference across one.
Realm& Jellies::CurrentRealm() { return CurrentWorld().CurrentRealm(); }
JCharacterManager& Jellies::CharacterManager() { return CurrentWorld().CharacterManager(); }
JellyGroupManager& Jellies::JellyGroupManager() { return CurrentWorld().JellyGroupManager(); }
JellyManager& Jellies::JellyManager() { return CurrentRealm().JellyManager(); }
CollisionSystem& Jellies::CollisionSystem() { return CurrentRealm().CollisionSystem(); }

// This is also the order in which they are set up and ticked.
void Jellies::Init() {
  InitSubComponent(simplyAudio);
  InitSubComponent(particles);
  InitSubComponent(jellyHub);
  InitSubComponent(jObjectHub);
  InitSubComponent(touchInputSystem);
  InitSubComponent(cullingManager);
  InitSubComponent(jelliesRenderer);
  InitSubComponent(settings);
  InitSubComponent(inputManager);
  InitSubComponent(guiManager);
  InitSubComponent(magicManager);
  InitSubComponent(meshes);
  InitSubComponent(characterHub);
  InitSubComponent(tutorialManager);
  InitSubComponent(repeatTimeMotor);
  HardwareButtons::InstantiateFor(Object());
}

void Jellies::Setup() {
  RenderLayerManager::Init();
  if (auto saved = DataManager::LoadInventory()) inventoryManager_ = std::move(saved);
  currentWorld_ = OpenChosenWorld();
  GameState::SetCurrentWorldId(currentWorld_->Id());
  // CurrentRealm reads currentWorld_, so the music can only be chosen once the world is open.
  LoadMusicManagerForRealm(CurrentRealm());
  // Objects that the player should have from the start are added only where they are missing, so a
  // loaded inventory gets no duplicates.
  for (const JObjectBlueprint* blueprint : jObjectHub->PrepopulatedObjects)
    if (!inventoryManager_->HasItem(blueprint)) inventoryManager_->JObjectTypes.push_back(blueprint->Type);
  currentWorld_->Setup();
  objectPool->InitObjectPool();

  // A photo that waits to be placed goes before the camera state; only one of the two is started.
  if (GameState::HasPhotoToPlace())
    StartRoutine(ActivatePhotoCapture());
  else if (GameState::ShouldEnterCameraState())
    StartRoutine(ActivateCameraState());
}

void Jellies::LateSetup() { FadeQuad::Instance()->FadeInLoading(true); }

void Jellies::Tick() {
  // Any call of SaveData restarts this interval, including those made on a pause or a realm
  // switch.
  if (Time::RealSinceStartup() - lastSavedTime_ > settings->SaveIntervalSeconds) SaveData();
  currentWorld_->Update();
}

// Platforms and carried jellies move first, so that collision sees where they are in this frame.
void Jellies::LateTick() {
  currentWorld_->LateUpdate();
  JellyGroupManager().LateUpdate();
  CollisionSystem().Update();
}

void Jellies::OnApplicationPause(bool paused) {
  touchInputSystem->SetPaused(paused);
  // A pause can arrive before Setup has loaded the music or opened a world, hence the two checks.
  if (musicManager_) musicManager_->OnPause(paused);
  if (paused && IsGameSetup()) SaveAll();
}

// Nothing that goes wrong in one step may keep the others from running, or the player from playing on.
void Jellies::SaveData() {
  Log::Guarded([] { CurrentWorld().SaveData(); });
  Log::Guarded([] { DataManager::SaveInventory(InventoryManager()); });
  // The time is set even when a step above has failed. Otherwise Tick would try again in each
  // frame instead of after the next interval.
  Self().lastSavedTime_ = Time::RealSinceStartup();
}

// The groups' release callbacks have run by the time Interrupted is raised.
void Jellies::Interrupt() const {
  JellyGroupManager().LetGoOfAll();
  Interrupted();
}

// Carried jellies are let go before the save, so that it takes in what their release callbacks
// did. Interrupt is guarded by itself, because a failure there must not cost the player the save.
void Jellies::SaveAll() {
  Log::Guarded([] { Self().Interrupt(); });
  SaveData();
  Log::Guarded([] { CurrentWorld().SaveScreenshot(); });
}

// This only overwrites the pointer. When there is music already, the caller destroys it first, as
// ExchangeRealms does, or both would be left in the scene.
void Jellies::LoadMusicManagerForRealm(const Realm& realm) {
  const auto* music = Resources::LoadTemplate<kelmo::MusicManager>(realm.IsOutdoors() ? "Music/MusicManager"
                                                                                      : "Music/MusicManager_inside");
  musicManager_ = &Root::Instantiate(*music);
  musicManager_->Object().SetName("MusicManager");
}

Routine Jellies::ActivatePhotoCapture() const {
  // Waiting a frame lets Setup finish before the interface changes its mode.
  co_await NextFrame();
  guiManager->OpenPhotoPlacementWithPhoto(GameState::PopPhotoToPlace());
}

Routine Jellies::ActivateCameraState() const {
  co_await NextFrame();
  guiManager->RequestGUIModeSwitch<JellyGUI::PhotoCaptureMode>();
}

// Starts both fades and answers how many seconds the caller has to wait for the white screen.
float Jellies::FadeOut() {
  musicManager_->StartFadeOut(FadeQuad::Instance()->FadeOutDuration());
  return FadeQuad::Instance()->FadeOutWhite(false);
}

void Jellies::LeaveGame() { LoadScene("WorldSelect"); }

void Jellies::LoadScene(std::string sceneName) {
  if (!IsLeavingOrSwitching()) StartRoutine(_LoadScene(std::move(sceneName)));
}

Routine Jellies::_LoadScene(std::string sceneName) {
  // Set before the first wait, so that another request in the meantime is turned down. It stays
  // set, as the scene is about to be replaced.
  leaving_ = true;
  touchInputSystem->Deactivate();
  SaveAll();
  co_await Seconds(FadeOut());

  SaveData();  // A jelly that was in the air has landed by now.
  GameCamera::Instance()->GetCamera().SetEnabled(false);
  Camera& guiCamera = guiManager->Camera();
  guiCamera.clear = Camera::Clear::Color;
  guiCamera.clearColor = kWhite;
  // With no layer to draw, the interface camera only clears to white. This keeps the screen white
  // after the game camera is switched off, until the next scene takes over.
  guiCamera.layerMask = 0;
  WorldSelect::FromWorld = true;
  co_await NextFrame();

  Scenes::Load(sceneName);
}

bool Jellies::CanSwitchRealm() const {
  return !IsLeavingOrSwitching() && inputManager->Mode() != WorldInputMode::OnlyPan;
}

void Jellies::SwitchRealm(MasterBehaviour* focusObject, Vector3 realmPosition,
                          std::function<void()> characterPreRealmSwitch,
                          std::function<void()> characterPostRealmSwitch) {
  // A request that is turned down is dropped without a word and neither callback runs. A caller
  // that has to know asks CanSwitchRealm first.
  if (!CanSwitchRealm()) return;
  StartRoutine(_SwitchRealm(
      {focusObject, realmPosition, std::move(characterPreRealmSwitch), std::move(characterPostRealmSwitch)}));
}

Routine Jellies::_SwitchRealm(RealmSwitch request) {
  // The world cannot be saved while it is half way between realms, and the game may be closed meanwhile.
  Interrupt();
  SaveData();
  switching_ = blockSave_ = true;
  touchInputSystem->Deactivate();
  magicManager->StopAllMagic();

  GameCamera& camera = *GameCamera::Instance();
  // The id is kept and not the controller, because the characters are updated for the new realm in
  // between and the controller may not outlast that. The cast gives null when the camera follows
  // something other than a character.
  const JCharacterId followed =
      CharacterManager().GetCharacterId(dynamic_cast<JCharacterController*>(camera.GetFollowedObject()));
  if (request.focusObject) camera.SetFollowPosition(request.focusObject->Object().Position(), kSwitchFocusOffset);
  const float initialZoom = camera.TargetZoomLevel();
  const float initialZoomSpeed = std::exchange(camera.zoomSpeed, kSwitchZoomSpeed);
  // A target of 8 becomes 4 for the fade. The old target and speed are put back once the screen is
  // white, so the change back is not seen.
  camera.SetTargetZoomLevel(initialZoom * kSwitchZoomFactor);
  co_await Seconds(FadeOut());

  camera.SetTargetZoomLevel(initialZoom);
  camera.zoomSpeed = initialZoomSpeed;
  blockSave_ = false;
  ExchangeRealms(request);
  co_await NextFrame();

  // The player can act again while the white is still fading in, and from here another switch may
  // start.
  switching_ = false;
  touchInputSystem->Reactivate();
  co_await Seconds(FadeQuad::Instance()->FadeInWhite(true));

  // The character may not be loaded in the new realm. The camera then follows nobody.
  if (auto* character = CharacterManager().GetCharacterController(followed)) character->MakeCameraFollowThis();
}

// Runs behind the white screen.
void Jellies::ExchangeRealms(const RealmSwitch& request) {
  // Fetched before the switch further down, after which the realm that is not current would be the
  // old one.
  Realm& newRealm = currentWorld_->GetNotCurrentRealm();
  GameCamera& camera = *GameCamera::Instance();
  particles->StopAllParticleEffects();
  tutorialManager->AbortTutorial();
  camera.StopFollowing();
  camera.StopPan();
  // A position of zero stands for none given and leaves the world's camera position as it is.
  if (request.realmPosition != Vector3()) currentWorld_->SetCameraPosition(request.realmPosition);

  // The two callbacks enclose the update of the loaded characters: the first still finds those of
  // the old realm, the second those of the new one. Both run before the world switches, so
  // CurrentRealm() still answers the old realm in them.
  if (request.characterPreRealmSwitch) request.characterPreRealmSwitch();
  CharacterManager().UpdateLoadedCharactersForRealm(newRealm);
  if (request.characterPostRealmSwitch) request.characterPostRealmSwitch();

  guiManager->OnRealmChanged(newRealm.Id());
  guiManager->HomeButton->ChangeHomeButtonForRealm(newRealm);
  // JellyManager() goes through the current realm, so this has to come before the switch to reach
  // the eyes of the realm being left.
  JellyManager().RemoveAllEyes();
  camera.ChangeSkyQuadToRealm(newRealm);
  currentWorld_->SwitchRealm();
  // Saved only now, when the characters and the current realm agree again.
  SaveData();

  musicManager_->Object().Destroy();
  LoadMusicManagerForRealm(newRealm);
}

}  // namespace kelmo
