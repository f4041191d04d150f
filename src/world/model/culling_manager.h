#pragma once

#include "engine/math/rect.h"
#include "framework/containers/double_list.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class Realm;
class Section;

// Decides, from what the camera sees, which sections stay in memory, which are drawn and which characters are awake.
class CullingManager final : public SubComponent {
 public:
  void Setup() override;
  void Tick() override;

  // Margins around the view, in cells.
  float LogicCullingExpand = 15;
  float RenderCullingExpand = 1;

 private:
  static void LogicCullCharacters(const Rect& logicFrustum);
  void RenderPass();

  const Realm* lastRealm_ = nullptr;
  std::vector<Section*> logicList_;
  DoubleList<Section*> renderLists_;
};

}  // namespace kelmo
