#pragma once

#include "engine/graphics/renderer.h"
#include "engine/graphics/screen.h"
#include "engine/host/window.h"
#include "engine/input/input_queue.h"
#include "engine/io/files.h"
#include "engine/scene/stage.h"
#include "engine/scene/time.h"
#include "engine/sound/mixer.h"

namespace kelmo {

// A folder of the player's cannot be written to: one plain sentence that names it, with the system's reason.
class UnwritableFolder : public std::runtime_error {
 public:
  UnwritableFolder(const std::filesystem::path& folder, const std::error_code& why);
};

// Everything that a frame needs, one of each. A host feeds it time and input, and tells it when to run.
class Engine {
 public:
  struct Setup {
    Screen::Facts screen;
    Window::Kind window = Window::Kind::Offscreen;
    Mixer::Output sound = Mixer::Output::Memory;
    Folders folders;
    uint64_t seed = 1;
    Time::Reading start;
  };

  enum class Drawing {
    Full,
    WithoutPixels,  // All the drawing code runs, but the screen is not filled.
    None,           // No camera renders. For timing the game's logic alone.
  };

  // Throws one plain sentence if the data folder cannot be had (UnwritableFolder), or is in use, or if there is no GL.
  explicit Engine(const Setup& setup);

  void RunFrame(const Time::Reading& reading, Drawing drawing = Drawing::Full);

  // The game saves when it is paused.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  // A pause, and then the notice that the program is ending.
  void Quit();
  bool IsQuitRequested() const { return stage_.quitRequested; }

  Window& GetWindow() { return window_; }
  InputQueue& GetInput() { return input_; }
  const Mixer& GetMixer() const { return mixer_; }
  Image ReadScreen() const { return renderer_.ReadScreen(); }

 private:
  // Holds the data folder against a second copy of the game, which would overwrite this one's saves.
  class DataLock {
   public:
    explicit DataLock(const std::filesystem::path& folder);
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    ~DataLock();

   private:
    int descriptor_;
  };

  void RunFixedSteps();

  DataLock lock_;
  Window window_;
  Mixer mixer_;
  InputQueue input_;
  Renderer renderer_;
  Stage stage_;
  float unstepped_ = 0;
  bool paused_ = false;
};

}  // namespace kelmo
