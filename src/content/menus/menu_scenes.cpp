#include "content/menus/menu_scenes.h"

#include "content/menus/menu_parts.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/io/text_table.h"
#include "engine/models/models.h"
#include "engine/sound/audio_clip.h"
#include "growth/online/connection_manager.h"
#include "sharing/menus/intro.h"
#include "sharing/menus/loading.h"
#include "sharing/menus/start_screen.h"
#include "sharing/menus/world_grid.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_camera.h"
#include "sharing/menus/world_select_controller.h"
#include "world/audio/jellies_audio_hub_world_select.h"
#include "world/audio/music_beats.h"
#include "world/camera/fade_quad.h"
#include "world/camera/width_projection_camera.h"
#include "world/rendering/screenshot_manager.h"

namespace kelmo {
namespace {

constexpr float kCameraZ = -20;
constexpr uint32_t kLoadingColors[] = {0xF2635F, 0xFFCF4A, 0x63C26B, 0xFF8FC0, 0xA98AD9};

// The wait ends only at the clip's event, so a clip that never repeats it would hold the player for ever.
void PlayLoadingClip(SceneObject& figure, LoadingAnimation& animation) {
  auto& player = figure.Add<ClipPlayer>();
  player.AddClips("menus/loading");
  const AnimationClip* clip = player.FindClip("Hop");
  if (!clip || !clip->looping || std::ranges::count(clip->events, "changeMaterial", &AnimationEvent::name) == 0)
    throw AssetError("clips/menus/loading.txt needs a looping clip Hop with the event changeMaterial.");
  player.EventReached.Subscribe(animation, [&animation](const AnimationEvent&) { animation.changeMaterial(); });
  player.Play("Hop");
}

}  // namespace

// A world's thumbnail is a scaled copy of the screen. The very first such copy makes the graphics build their way of
// doing it, which on a software renderer takes as long as four frames: that is paid once, before the program's first
// frame where it starts as the game does, or else as the first menu is built, and never in the first frame of play.
void PrepareThumbnailCopies() {
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;
  Graphics::PrepareCopyView(RenderTarget(ScreenshotManager::kSize, ScreenshotManager::kSize));
}

Vector2 MenuHalfSize() { return Vector2(1, 1 / Screen::Aspect()) * kMenuWidth / 2.f; }

Camera& BuildMenuCamera(const Color& background) {
  SceneObject& object = SceneObject::Create("Camera");
  object.SetPosition({0, 0, kCameraZ});
  auto& camera = object.Add<Camera>();
  camera.orthographicSize = kMenuWidth / 2;
  camera.clearColor = background;
  camera.MakeMain();
  object.Add<WidthProjectionCamera>();
  object.Add<FadeQuad>().firstColor = background;
  return camera;
}

PremadeWorldsPattern LoadPremadeWorldsPattern() {
  const TextTable table = TextTable::Load("tables/premade_worlds.txt");
  const auto names = table[""]["names"].Words();
  return {table[""]["tutorial"].Text(), {names.begin(), names.end()}};
}

void BuildIntroScene() {
  PrepareThumbnailCopies();
  SceneObject::Create("Intro").Add<IntroController>();
  BuildMenuCamera(kWhite);
}

void BuildWorldSelectScene() {
  PrepareThumbnailCopies();
  auto& root = SceneObject::Create("WorldSelect").Add<WorldSelect>();
  root.Object().Add<JelliesAudioHubWorldSelect>();
  root.Object().Add<ConnectionManager>();
  root.music = &AudioClip::Load("music/menu.ogg");
  root.premadeWorldsPattern = LoadPremadeWorldsPattern();

  root.camera = &BuildMenuCamera(kWhite);
  auto& camera = root.camera->Object().Add<WorldSelectCamera>();
  camera.MoveCurve = {{0, 0}, {0.78f, 1.015f}, {1, 1}};
  camera.JumpCurve = {{0, 0}, {0.38f, 0.4f}, {0.8f, 0}};

  BuildMeadow();
  WorldSelectController& controller = *root.Controller;
  controller.StartScreen = &BuildStartScreen(*root.camera, root.Object().Add<MusicBeats>());
  controller.StartScreenTransform = &controller.StartScreen->Object();
  controller.WorldGrid = &BuildWorldGrid();
  controller.WorldGridTransform = &controller.WorldGrid->Object();
  camera.FastMoveToTarget(*controller.StartScreenTransform);
}

LoadingAnimation& BuildLoadingBackdrop() {
  BuildMenuCamera(FadeQuad::kLoadingColor);
  SceneObject& figure = Models::Build("menus/loading", nullptr);
  auto& animation = figure.Part("Jelly").Add<LoadingAnimation>();
  for (const uint32_t color : kLoadingColors) {
    animation.Materials.push_back(std::make_shared<Material>(*Models::SharedMaterial("menus/loading")));
    animation.Materials.back()->SetColor(Rgb(color));
  }
  PlayLoadingClip(figure, animation);
  return animation;
}

void BuildLoadingScene() {
  SceneObject& root = SceneObject::Create("Loader");
  root.Add<Loader>();
  root.Add<LoadingController>().loadingAnimation = &BuildLoadingBackdrop();
}

}  // namespace kelmo
