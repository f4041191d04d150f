#include "content/game/game_scene.h"

#include <fmt/format.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "characters/objects/jobject_hub.h"
#include "content/diagnostics/qa_tools.h"
#include "content/game/tutorial_drags.h"
#include "content/interface/game_interface.h"
#include "content/jelly_tables.h"
#include "content/looks/looks.h"
#include "content/objects/object_blueprints.h"
#include "content/photos/salt_image.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/io/lists.h"
#include "engine/io/log.h"
#include "engine/sound/audio_listener.h"
#include "framework/persistence/game_state.h"
#include "framework/pools/object_pool.h"
#include "growth/online/connection_manager.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tutorial/tutorial_manager.h"
#include "sharing/photo_placement/photo_placement_controller.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/camera/game_camera.h"
#include "world/camera/width_projection_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_hub.h"

namespace kelmo {
namespace {

// Fourteen cells across leave room for a photo's frame, and for a running character, on the widest screens.
constexpr float kHalfWidth = 7;
// The depths in use run from about -11, for carried jellies, to 2, for background objects.
constexpr float kCameraZ = -20;
constexpr float kFarClip = 40;

Jellies& BuildRoot() {
  auto& root = SceneObject::Create("Jellies").Add<Jellies>();
  root.Object().Add<JelliesAudioHubGame>();
  root.Object().Add<ConnectionManager>();

  root.jellyHub = std::make_unique<JellyHub>();
  FillJellyHub(*root.jellyHub);
  root.jObjectHub = std::make_unique<JObjectHub>();
  root.jObjectHub->PrepopulatedObjects = LoadJellyTables().startingObjects;

  root.objectPool->JellyEyeTemplate = {"JellyEye", BuildJellyEye};
  root.objectPool->DoorPopupTemplate = {"DoorPopup", BuildDoorPopup};
  root.objectPool->JellyEyesTransform = &SceneObject::Create("JellyEyes");
  return root;
}

Camera& AddWorldCamera(SceneObject& object) {
  auto& camera = object.Add<Camera>();
  camera.orthographicSize = kHalfWidth;
  camera.farClip = kFarClip;
  return camera;
}

Camera& BuildGameCamera() {
  SceneObject& object = SceneObject::Create("GameCamera");
  object.SetPosition({0, 0, kCameraZ});
  Camera& view = AddWorldCamera(object);
  view.MakeMain();
  object.Add<WidthProjectionCamera>();

  auto& gameCamera = object.Add<GameCamera>();
  // Quick from the first frame, as it starts again whenever the character it follows changes state.
  gameCamera.StartFollowAnimationCurve = {{0, 0, Curve::Ease::Linear}, {0.2f, 0.42f}, {0.5f, 0.82f}, {1, 1}};
  gameCamera.ScreenshotCamera = &AddWorldCamera(object.AddChild("ScreenshotCamera"));
  gameCamera.ScreenshotCamera->SetEnabled(false);
  // The sounds that come from a place in the world are heard from the middle of the view, in the world's plane.
  object.AddChild("Ear", {0, 0, -kCameraZ}).Add<AudioListener>();
  return view;
}

constexpr std::string_view kWaysOfDrawingAWorld = "tables/preload/Game_draws.txt";

// A frame of the loading figure may spend this long decoding the pictures of the world to come.
constexpr double kPreloadMillisecondsPerFrame = 10;

std::vector<std::shared_ptr<Texture>>& Preloaded() {
  static std::vector<std::shared_ptr<Texture>> preloaded;
  return preloaded;
}

// Each world has pictures of its own, such as its objects': what a world used is remembered under the world, so
// that going from one world to another decodes the pictures of the one that opens. A world still to be made has
// none of its own. It is found once for each opening, as finding the latest world reads the list of worlds.
std::optional<std::string>& WorldToShow() {
  static std::optional<std::string> world;
  if (!world) {
    const std::int64_t id = GameState::WorldIdToOpen();
    world = id == 0 ? "" : fmt::format("world{}", id);
  }
  return world;
}

// Holds what was decoded while the world was loading until the world has taken its pictures over: some, such as the
// objects', are only asked for once the sections have come in, a few frames after the start.
class PreloadedTextures final : public Component {
 public:
  explicit PreloadedTextures(std::vector<std::shared_ptr<Texture>> textures) : textures_(std::move(textures)) {}

 private:
  static constexpr int kHeldFrames = 120;

  void OnUpdate() override {
    if (++frames_ == kHeldFrames) textures_.clear();
  }

  std::vector<std::shared_ptr<Texture>> textures_;
  int frames_ = 0;
};

// Until the root has opened the world at the end of the scene's first frame, the fade covers the screen with the
// loading colour: whatever a camera drew below it would be lost, and the interface alone would fill half a frame. One
// frame more, still all but covered, makes the sections in view ready to draw, which the first drawn frame would
// otherwise pay for on top of its first draws.
class DrawsNothingUntilSetUp final : public Component {
 public:
  explicit DrawsNothingUntilSetUp(const Jellies& root) : root_(&root) {}

 private:
  void OnWake() override { layers_ = std::exchange(Object().Get<Camera>()->layerMask, 0); }

  void OnUpdate() override {
    if (!root_ || !root_->IsGameSetup() || framesSetUp_++ < kFramesReadying) return;
    Object().Get<Camera>()->layerMask = layers_;
    Remove();
  }

  static constexpr int kFramesReadying = 1;

  Handle<const Jellies> root_;
  unsigned layers_ = 0;
  int framesSetUp_ = 0;
};

// The ways of drawing that the first view of a world takes, which the graphics build while the loading figure plays.
// Without them, the world opens all the same, only with a stop in its first frames.
// Read once for the assets that the game runs on, which a game started after this one in the same process may change.
const std::vector<std::string>& WaysOfDrawingAWorld() {
  static std::filesystem::path readFrom;
  static std::vector<std::string> ways;
  if (std::exchange(readFrom, Assets::Root()) == Assets::Root()) return ways;
  ways = ReadList(Assets::Root() / kWaysOfDrawingAWorld).value_or(std::vector<std::string>());
  std::erase_if(ways, [](const std::string& line) {
    const bool broken = !line.empty() && !Graphics::IsWayOfDrawing(line);
    if (broken) Log::Warning("The list {} names \"{}\", which is not a way of drawing.", kWaysOfDrawingAWorld, line);
    return line.empty() || broken;
  });
  return ways;
}

}  // namespace

bool PrepareGameScene() {
  if (!Texture::Preload("Game", *WorldToShow(), Preloaded(), kPreloadMillisecondsPerFrame)) return false;
  // With those that this world took when it was last shown: the graphics gave back their programs on the way here. A
  // world not shown yet, such as a new one, takes those that the worlds shown before it took.
  std::vector<std::string> ways = WaysOfDrawingAWorld();
  std::vector<std::string> shown = Graphics::WaysOfDrawing("Game", *WorldToShow());
  if (shown.empty()) shown = Graphics::WaysOfDrawing("Game");
  std::ranges::move(shown, std::back_inserter(ways));
  if (!Graphics::PrepareDraws(ways)) return false;
  // Last, when a frame of the loading figure has the most to spare.
  static const Image salt = MakeSaltImage();
  const std::shared_ptr<Texture>& photo = GameState::PhotoToPlace();
  return !photo || PhotoPlacementController::ReadAhead(photo, salt);
}

// Components tick in the order they are made here: the camera has moved before the interface looks at it.
void BuildGameScene() {
  Graphics::Shows(*WorldToShow());
  Texture::ForgetUsedBy("Game", *std::exchange(WorldToShow(), std::nullopt));
  Jellies& root = BuildRoot();
  root.Object().Add<PreloadedTextures>(std::exchange(Preloaded(), {}));
  Camera& world = BuildGameCamera();
  BuildInterface(root);
  root.tutorialManager = std::make_unique<TutorialManager>();
  root.tutorialManager->JellyDrags = LoadTutorialDrags(root.guiManager->Toolbar->Object());
  BuildQATools(*root.guiManager);
  for (Camera* camera : {&world, &root.guiManager->Camera()}) camera->Object().Add<DrawsNothingUntilSetUp>(root);
}

}  // namespace kelmo
