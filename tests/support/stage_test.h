#pragma once

#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "support/play.h"

namespace kelmo {

// The engine with no scene, and a diary for what happens in it.
class StageTest : public Play {
 public:
  using Lines = std::vector<std::string>;

  static void Note(std::string line) { diary.push_back(std::move(line)); }

 protected:
  void SetUp() override {
    diary.clear();
    OpenEmptyStage();
  }

  // What has been noted since the last call.
  static Lines Noted() { return std::exchange(diary, {}); }

  Lines Frame() {
    Game().Frames(1);
    return Noted();
  }

 private:
  static inline Lines diary;
};

}  // namespace kelmo
