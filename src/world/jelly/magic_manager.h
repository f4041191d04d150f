#pragma once

#include <vector>

#include "framework/lifecycle/master_behaviour.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class SASource;

// Runs the waves of light that spread through touching magic jellies and wake the objects beside them.
class MagicManager final : public SubComponent {
 public:
  static constexpr int MAX_CHAINS = 3;
  static constexpr int MAX_STEP_COUNT = 14;
  static constexpr float MAGIC_STEP_DELAY = 0.25f;

  void Tick() override;

  // One chain too many ends the one that has gone furthest. An empty cell starts nothing.
  void StartMagic(Vector2 startAt);
  void StopAllMagic() { activeMagicChains_.clear(); }
  int ChainCount() const { return static_cast<int>(activeMagicChains_.size()); }

 private:
  struct MagicChain {
    std::vector<Vector2i> activeSet;  // The ring lit last.
    std::vector<Vector2i> visitedPositions;
    float lastStepTime = 0;
    int stepCount = 0;

    void Step();
    bool IsDead() const { return activeSet.empty() || stepCount > MAX_STEP_COUNT; }
  };

  struct Sparkle {
    Vector2i cell;
    float endTime = 0;
  };

  void Light(Vector2i cell);
  void ActivateEffectAtPosition(Vector2i cell);

  std::vector<MagicChain> activeMagicChains_;
  std::vector<Vector2i> cellsToLight_;
  std::vector<Sparkle> sparkles_;
  Handle<SASource> magicSoundSource_;
};

}  // namespace kelmo
