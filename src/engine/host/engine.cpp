/*
 * Opens what the game needs and runs its frames in a fixed order: clock and input, messages and
 * new components, fixed steps and updates, drawing, and last the removal of doomed objects, the
 * change of scene and the sound. The phases work on one shared stage, so moving a step changes
 * what later ones see. The data lock is taken before the window opens, so a second copy stops
 * without showing one.
 */
#include "engine/host/engine.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/math/random.h"

namespace kelmo {

UnwritableFolder::UnwritableFolder(const std::filesystem::path& folder, const std::error_code& why)
    : runtime_error(fmt::format("The folder {} cannot be written to: {}.", folder.native(), why.message())) {}

Engine::DataLock::DataLock(const std::filesystem::path& folder) {
  // A folder that cannot be made says why better than the lock that then cannot be found in it.
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // Closed on exec, or a program started from here would inherit the descriptor and could hold the
  // lock after the game has ended.
  descriptor_ = open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor_ < 0) {
    const std::error_code why = made ? made : std::error_code(errno, std::generic_category());
    throw UnwritableFolder(folder, why);
  }
  // Does not wait for the lock. Only one that is held elsewhere stops the game, not a file system
  // without locks.
  if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    // The destructor does not run for an object whose constructor throws.
    close(descriptor_);
    throw std::runtime_error(fmt::format("Kelmo is already running on the worlds in {}.", folder.native()));
  }
}

Engine::DataLock::~DataLock() { close(descriptor_); }

Engine::Engine(const Setup& setup)
    : lock_(setup.folders.data), window_({setup.screen.width, setup.screen.height}, setup.window), mixer_(setup.sound) {
  // Pictures then get pages of their own, which go back to the system with the scene that used them.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
  Screen::Set(setup.screen);
  Folders::SetCurrent(setup.folders);
  Preferences::Load();
  Random::Seed(setup.seed);
  Time::Reset(setup.start);
}

void Engine::RunFrame(const Time::Reading& reading, Drawing drawing) {
  using Phase = Stage::Phase;
  // The first scene is asked for before there has been a frame to end.
  if (stage_.activeScene.empty()) stage_.LoadRequestedScene();

  Time::BeginFrame(reading);
  Log::PassOnToMainThread();
  input_.BeginFrame();
  stage_.DeliverMessages();
  stage_.StartNewComponents();
  RunFixedSteps();
  stage_.Run(Phase::Update);
  stage_.Routines().Resume(Wait::Phase::AfterTick);
  stage_.Run(Phase::Animate);
  stage_.Run(Phase::LateUpdate);

  if (drawing != Drawing::None) {
    renderer_.BeginFrame(window_.Viewport(), drawing == Drawing::Full);
    Camera::RenderAll();
    stage_.Run(Phase::Overlay);
    renderer_.DrawOverlay();
  }
  stage_.Routines().Resume(Wait::Phase::EndOfFrame);
  renderer_.EndFrame();

  // Both wait until the frame's phases are over, so no component loses its scene halfway through
  // one.
  stage_.DestroyDoomed();
  stage_.LoadRequestedScene();
  mixer_.Advance(reading.step);
}

void Engine::RunFixedSteps() {
  // The remainder carries over: with 2.5 steps due, two run and half a step stays for later. A
  // short frame may run none.
  for (unstepped_ += Time::Delta(); unstepped_ >= Time::kFixedStep; unstepped_ -= Time::kFixedStep) {
    stage_.Run(Stage::Phase::FixedStep);
  }
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(paused_, paused) == paused) return;
  // A finger that lifts while the game is paused must not seem to be still down afterwards.
  if (paused) input_.CancelAll();
  mixer_.SetPaused(paused);
  stage_.NotifyPause(paused);
  // Comes after the notice, so that preferences set in answer to it are saved too.
  Preferences::Save();
}

void Engine::Quit() {
  // Does nothing if the game is already paused; the notice and the second save still follow.
  SetPaused(true);
  stage_.NotifyQuit();
  Preferences::Save();
}

}  // namespace kelmo
