#pragma once

#include <optional>

#include "engine/math/curve.h"
#include "framework/pools/lent.h"
#include "world/jelly/jelly.h"
#include "world/jelly/jelly_animation_flag.h"

namespace kelmo {

class JellyBlendMesh;
struct BlendMeshInstance;
struct JellyMeshHolder;

// What one cell of a JellyMatrixMesh shows, and how it gets from that to what the grid now holds.
class JellyTile {
 public:
  static constexpr float BLEND_DURATION = 0.22f;
  static constexpr float PREPARE_BLEND_DURATION = 0.42f;
  static constexpr float TOPGROWTH_BLEND_DURATION = 0.12f;
  static constexpr float DOWNSCALE_FACTOR = 0.85f;

  // From a cell's corner to the root of its top growth.
  static constexpr Vector2 kTopgrowthRoot{0.5f, 1};

  JellyTile();
  JellyTile(JellyTile&&) noexcept;
  ~JellyTile();

  const std::optional<Jelly>& Shown() const { return jelly_; }
  const TopgrowthBlueprint* Topgrowth() const { return topgrowth_; }
  bool IsMorphing() const { return blendMesh_ != nullptr; }

  // Says how the next change is to be shown.
  void SetAnimationFlag(JellyAnimationFlag flag, int existingConnections);

  // Takes over a cell at once, as it is in the node's combined meshes.
  void Bake(const std::optional<Jelly>& jelly);

  // Takes over a cell with the animation that its flag asks for. `position` is the cell's corner in the world.
  void StartBlendTo(const std::optional<Jelly>& next, Vector2 position);

  // Draws the cell on its own. Answers whether all its animations have ended.
  bool Render(Vector2 position, bool stencil);

  // Gives back the meshes that it has borrowed.
  void Clean();
  void Reset();

 private:
  struct Timing {
    float Progress() const;
    float Eased() const { return curve->Evaluate(Progress()); }
    bool IsRunning() const { return Progress() < 1; }

    float start = 0;
    float duration = 0;  // None has ended already.
    const Curve* curve = nullptr;
  };

  struct TopgrowthMotion {
    Timing timing;
    Vector2 fromScale{1};
    Vector2 toScale{1};
    Vector2 fromOffset;
    Vector2 toOffset;
  };

  void ChangeTopgrowth(const std::optional<Jelly>& next);
  void StartTopgrowthIntro();
  void StartTopgrowthOutro(const TopgrowthBlueprint& topgrowth);
  void StartTopgrowthPrepareForRemove();
  void Remove(Vector2 position);
  void ChangeWhileBlending(const Jelly& next, Vector2 position);
  void ChangeAtRest(const Jelly& next, Vector2 position);
  void StartArrivalBlend();
  void StartDirectionBlend();
  void StartReapperBlend();
  void CheckForPrepareBlends();
  void StartPrepareRemoveBlend();
  void StartPrepareRemoveConnectionBlend();
  void StartBlend(const BlendMeshInstance& from, const BlendMeshInstance& to, const Timing& timing, int sort = 0);
  void StopBlend();
  void Show(const std::optional<Jelly>& jelly);

  bool RenderBody(Vector2 position, bool stencil);
  bool RenderTopgrowth(Vector2 position);

  static Timing Merging(float duration, float delay = 0);
  static Timing Preparing();

  std::optional<Jelly> jelly_;
  JellyAnimationFlag currentFlag_ = JellyAnimationFlag::NONE;
  JellyAnimationFlag previousFlag_ = JellyAnimationFlag::NONE;
  int existingConnections_ = 0;

  Lent<JellyMeshHolder> meshHolder_;
  Lent<JellyBlendMesh> blendMesh_;
  Timing blendTiming_;
  int blendSort_ = 0;

  const TopgrowthBlueprint* topgrowth_ = nullptr;
  const TopgrowthBlueprint* disappearingTopgrowth_ = nullptr;
  TopgrowthMotion topgrowthMotion_;
};

}  // namespace kelmo
