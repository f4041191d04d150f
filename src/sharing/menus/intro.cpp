/*
 * Has the intro movie played and then loads the next scene, and runs the button that plays the
 * movie again. The controller's routine waits a few frames, starts the movie and loads the scene a
 * frame later; a return from a pause loads it as well. The button goes through its steps in Tick:
 * a click, the end of its sound, the movie, and then idle again.
 */
#include "sharing/menus/intro.h"

#include "engine/graphics/screen.h"
#include "engine/io/log.h"
#include "engine/scene/scenes.h"
#include "framework/diagnostics/log_handler.h"
#include "growth/tools/facade.h"
#include "interface/gui/gui_manager.h"
#include "interface/touch/touch_input_system.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

// The window is up and steady before the movie covers it.
constexpr int kFramesBeforeMovie = 4;

}  // namespace

std::string_view IntroController::MovieForScreen(int width, int height) {
  // Both sides have to be large enough: a screen of 1280 by 800 misses the height of 845 and gets
  // the medium movie.
  if (width >= 1280 && height >= 845) return "VimoKelmo_High.mp4";
  return width >= 960 && height >= 590 ? "VimoKelmo_Medium.mp4" : "VimoKelmo_Low.mp4";
}

void IntroController::OnWake() { LogHandler::Init(); }

void IntroController::OnStart() {
  StartRoutine(PlayMovie(std::string(MovieForScreen(Screen::Width(), Screen::Height()))));
}

// A device may pause the game for as long as the movie plays.
void IntroController::OnApplicationPause(bool paused) {
  if (!paused && waitingForVideo_) Scenes::Load(nextScene);
}

Routine IntroController::PlayMovie(std::string movie) {
  for (int frame = 0; frame < kFramesBeforeMovie; ++frame) co_await EndOfFrame();
  // Set before the movie is started, so that a pause it causes finds the flag up. A resume during
  // the frames before this loads nothing.
  waitingForVideo_ = true;
  VimoGrowTool::Facade::PlayIntroMovie(movie);
  co_await EndOfFrame();
  Scenes::Load(nextScene);
}

void TriggerVideoButton::Setup() {
  BaseButton::Setup();
  camera = &Jellies::GuiManager().Camera();
  if (ClipNameMedium.empty()) Log::Error("Video not found! {}", ClipNameLow);
}

// The base button ticks only while no click is pending and no movie is showing.
void TriggerVideoButton::Tick() {
  if (triggered_) {
    if (!Jellies::Audio().IsEffectPlaying(PressedSoundPlayId())) StartMovie();
  } else if (isVideoVisible_) {
    WatchMovie();
  } else {
    BaseButton::Tick();
  }
}

void TriggerVideoButton::StartMovie() {
  triggered_ = false;
  // Without a clip the button goes straight back to idle, and no movie is waited for.
  isVideoVisible_ = !ClipNameMedium.empty();
  if (isVideoVisible_) VimoGrowTool::Facade::PlayIntroMovie(ClipNameMedium);
}

void TriggerVideoButton::WatchMovie() {
  Log::Info("Video visible: {}", isVideoVisible_);
  isVideoVisible_ = VimoGrowTool::Facade::isVideoVisible();
  // Touch is reactivated once, on the tick that finds the movie gone, as the next tick no longer
  // comes here.
  if (!isVideoVisible_) TouchInputSystem::system->Reactivate();
}

}  // namespace kelmo
