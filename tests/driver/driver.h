#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "driver/game_observer.h"
#include "engine/host/engine.h"

namespace kelmo {

// The whole game under a scripted host: no display, no sound card, and exactly 1/60 s a frame on every clock. It
// acts only as a player or the device can. Points are screen pixels from the bottom left.
class Driver {
 public:
  struct Options {
    std::filesystem::path data;
    glm::ivec2 size{1280, 720};
    uint64_t seed = 1;
    std::filesystem::path config;
    std::optional<int64_t> world;
    std::string scene{Application::kFirstScene};  // Empty starts no scene.
    bool skipPixels = false;
    bool record = false;
    bool handheld = true;
    bool mouse = false;  // A desktop, on which finger 9 is the right button and any other the left.
    float notch = 0;     // Pixels lost at each side.
    float dpi = 96;      // 0 when the device cannot tell.
    bool logInfo = false;
  };

  explicit Driver(const Options& options);

  // Closes the game as closing its window does.
  ~Driver();

  // Runs one line of a script and answers its line of JSON.
  struct Answer {
    bool ok;
    std::string json;
  };
  Answer Execute(const std::string& line);

  // What the commands do. Each throws if it cannot.
  void Frames(int count);
  void Until(std::string_view scene);
  void Down(int finger, Vector2 point);
  void Move(int finger, Vector2 point, int frames = 1);
  void Up(int finger);
  void Tap(Vector2 point);
  void Drag(Vector2 from, Vector2 to, int frames = 30);
  // Held together for one frame, released in the next.
  void PressKeys(std::span<const Key> keys);
  void SetPaused(bool paused);
  Image Shot();

  // Once the game has asked to end, no frame runs.
  bool HasQuit() const { return engine_.IsQuitRequested(); }

  // "px:X,Y", "cell:X,Y", "world:X,Y", "@NAME" or "@NAME/2".
  static Vector2 Point(std::string_view text);

  // The centres of the active objects of that name that are on screen, in reading order.
  static std::vector<Vector2> Find(std::string_view name);

  // Its sounds, events and log are those since the last call.
  GameReport State() { return observer_.Report(); }

  // The stereo samples mixed so far, if recording was asked for.
  const std::vector<int16_t>& Recording() const { return recording_; }
  void SaveRecording(const std::filesystem::path& file) const;

  // For benchmarks, which also time frames without drawing.
  void Frame(Engine::Drawing drawing);
  Engine& GetEngine() { return engine_; }

 private:
  Vector2& Held(int finger);
  void Push(int finger, TouchPhase phase, Vector2 point);

  const Options options_;
  Time::Reading clocks_;
  const int64_t startSeconds_;
  GameObserver observer_;
  Engine engine_;
  Application application_;
  std::map<int, Vector2> fingers_;
  std::vector<int16_t> recording_;
};

}  // namespace kelmo
