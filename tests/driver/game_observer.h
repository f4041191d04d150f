#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/log.h"
#include "engine/scene/handle.h"

namespace kelmo {

// What can be seen of the game from outside. A field that does not apply is empty.
struct GameReport {
  struct CameraView {
    float x;
    float y;
    float halfWidth;
  };

  struct Character {
    int id;
    float x;
    float y;
    std::string state;
  };

  struct Music {
    std::string track;
    float volume;
    int position;  // In samples.
  };

  struct AnalyticsEvent {
    std::string name;
    std::string properties;  // A JSON object, or nothing.
  };

  std::string scene;
  int frame = 0;
  std::optional<int64_t> world;
  std::optional<int> realm;
  std::optional<std::string> mode;
  std::optional<CameraView> camera;
  std::vector<Character> characters;
  std::optional<std::string> cover;
  std::optional<std::string> movie;
  std::optional<std::string> gate;
  float masterVolume = 1;
  std::optional<Music> music;
  std::vector<std::string> sounds;
  std::vector<AnalyticsEvent> events;
  std::vector<std::string> log;
};

// The only part of the driver that knows the game's own classes.
class GameObserver : Tracked {
 public:
  // Info lines go into the log only when asked for: the game writes many.
  explicit GameObserver(bool withInfo = false);

  // As if the world had been chosen from the grid.
  static void ChooseWorld(int64_t id);

  GameReport Report();

 private:
  GameReport gathered_;
  Log::Listener logListener_;
};

}  // namespace kelmo
