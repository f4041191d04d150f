#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/event.h"
#include "framework/lifecycle/root.h"
#include "framework/values/device_classes.h"

namespace kelmo {

class CharacterHub;
class CollisionSystem;
class CullingManager;
class GUIManager;
class GuiNotchPositioner;
class InventoryManager;
class JCharacterManager;
class JObjectHub;
class JelliesAudioHubGame;
class JelliesParticleHub;
class JelliesRenderer;
class JellyGroupManager;
class JellyHub;
class JellyManager;
class MagicManager;
class MeshHub;
class MusicManager;
class ObjectPool;
class Realm;
class RepeatTimeMotor;
class SettingsHub;
class SimplyAudio;
class TouchInputSystem;
class TutorialManager;
class World;
class WorldInputManager;

// The root of the game scene. It opens the world, drives it, saves it, and is how the scene's parts find each other.
class Jellies final : public RootBehaviour<Jellies> {
 public:
  Jellies();
  ~Jellies() override;

  // Valid while the game scene exists.
  static SimplyAudio& Audio();
  static JelliesAudioHubGame& Sounds();
  static JelliesParticleHub& Particles();
  static kelmo::JellyHub& JellyHub();
  static JObjectHub& JObjects();
  static SettingsHub& Settings();
  static MeshHub& Meshes();
  static kelmo::CharacterHub& CharacterHub();
  static GUIManager& GuiManager();
  static kelmo::GuiNotchPositioner& GuiNotchPositioner();
  static WorldInputManager& InputManager();
  static kelmo::MagicManager& MagicManager();
  static kelmo::TutorialManager& TutorialManager();
  static kelmo::JelliesRenderer& JelliesRenderer();
  static kelmo::ObjectPool& ObjectPool();
  static kelmo::DevicePerformance DevicePerformance();

  // Valid once the root's Setup has opened the world, which is before any other Setup.
  static kelmo::InventoryManager& InventoryManager();
  static kelmo::MusicManager& MusicManager();
  static World& CurrentWorld();
  static Realm& CurrentRealm();
  static JCharacterManager& CharacterManager();
  static kelmo::JellyGroupManager& JellyGroupManager();
  static kelmo::JellyManager& JellyManager();
  static kelmo::CollisionSystem& CollisionSystem();

  // The world, unless a realm switch holds that off, and the inventory.
  static void SaveData();
  // The same, and the world's thumbnail.
  static void SaveAll();
  bool IsSaveBlocked() const { return blockSave_; }

  // All three are ignored while the scene is being left or the screen is fading out for a realm switch.
  void LeaveGame();
  void LoadScene(std::string sceneName);
  // The camera closes in on `focusObject`, if there is one, and reappears at `realmPosition` unless that is zero.
  void SwitchRealm(MasterBehaviour* focusObject = nullptr, Vector3 realmPosition = {},
                   std::function<void()> characterPreRealmSwitch = {},
                   std::function<void()> characterPostRealmSwitch = {});
  bool IsLeavingOrSwitching() const { return leaving_ || switching_; }
  // Nor while a photo is being framed or placed: that needs the zoom and the realm to hold still.
  bool CanSwitchRealm() const;

  // Raised before the save on a pause or a leave, which may be the last. What is in the air must land now.
  Event<> Interrupted;

  // Wired by the scene builder. A sub-component that it leaves empty is made with its defaults.
  std::unique_ptr<SimplyAudio> simplyAudio;
  std::unique_ptr<JelliesParticleHub> particles;
  std::unique_ptr<kelmo::JellyHub> jellyHub;
  std::unique_ptr<JObjectHub> jObjectHub;
  std::unique_ptr<TouchInputSystem> touchInputSystem;
  std::unique_ptr<CullingManager> cullingManager;
  std::unique_ptr<kelmo::JelliesRenderer> jelliesRenderer;
  std::unique_ptr<SettingsHub> settings;
  std::unique_ptr<WorldInputManager> inputManager;
  std::unique_ptr<GUIManager> guiManager;
  std::unique_ptr<kelmo::MagicManager> magicManager;
  std::unique_ptr<MeshHub> meshes;
  std::unique_ptr<kelmo::CharacterHub> characterHub;
  std::unique_ptr<kelmo::TutorialManager> tutorialManager;
  std::unique_ptr<RepeatTimeMotor> repeatTimeMotor;
  std::unique_ptr<kelmo::ObjectPool> objectPool;
  kelmo::GuiNotchPositioner* guiNotchPositioner = nullptr;

 private:
  struct RealmSwitch;

  static Jellies& Self();

  void Init() override;
  void Setup() override;
  void LateSetup() override;
  void Tick() override;
  void LateTick() override;
  void OnApplicationPause(bool paused) override;

  void Interrupt() const;
  void LoadMusicManagerForRealm(const Realm& realm);
  Routine ActivatePhotoCapture() const;
  Routine ActivateCameraState() const;
  Routine _LoadScene(std::string sceneName);
  Routine _SwitchRealm(RealmSwitch request);
  void ExchangeRealms(const RealmSwitch& request);
  float FadeOut();

  std::unique_ptr<kelmo::InventoryManager> inventoryManager_;
  std::unique_ptr<World> currentWorld_;
  Handle<kelmo::MusicManager> musicManager_;
  float lastSavedTime_ = 0;
  bool leaving_ = false;
  bool switching_ = false;
  bool blockSave_ = false;
};

}  // namespace kelmo
