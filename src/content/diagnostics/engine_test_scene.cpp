#include "content/diagnostics/engine_test_scene.h"

#include "engine/animation/clip_player.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "engine/particles/particle_system.h"
#include "engine/sound/audio_source.h"
#include "engine/text/label.h"
#include "framework/diagnostics/fps_counter.h"
#include "framework/diagnostics/log_viewer.h"

namespace kelmo {
namespace {

constexpr float kHalfHeight = 2.2f;

// Each footstep of the clip makes a sound and a burst.
void BuildWalker() {
  SceneObject& walker = Models::Build("characters/pimbo", nullptr);
  walker.SetPosition({0, -1.1f, 0});
  auto& player = walker.Add<ClipPlayer>();
  player.AddClips("characters/shared");
  player.Play("DanceWalk");

  auto& step = walker.Add<AudioSource>();
  step.SetClip(&AudioClip::Load("effects/JellyPlace.0.ogg"));
  auto& burst = SceneObject::Create("Burst").Add<ParticleSystem>();
  burst.Object().SetPosition({1.8f, 0, 0});
  burst.Load("CreateObject");
  player.EventReached.Subscribe(walker, [&step, &burst](const AnimationEvent&) {
    step.Play();
    burst.Play();
  });
}

}  // namespace

void BuildEngineTestScene() {
  SceneObject& object = SceneObject::Create("Camera");
  object.SetPosition({0, 0, -10});
  auto& camera = object.Add<Camera>();
  camera.orthographicSize = kHalfHeight;
  camera.clearColor = Rgb(0x8FD6F7);
  camera.MakeMain();
  object.Add<FPSCounter>();
  object.Add<LogViewer>();

  BuildWalker();
  SceneObject& caption = SceneObject::Create("Caption");
  caption.SetPosition({0, -1.6f, 0});
  const TextStyle style{.size = Screen::Height() / 14, .color = Rgb(0x3B2C4A)};
  caption.Add<Label>(style, Screen::Size().y / (2 * kHalfHeight)).SetText("Hello, Pimbo!");
}

}  // namespace kelmo
