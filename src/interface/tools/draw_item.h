#pragma once

#include <limits>

#include "interface/tools/tool_item.h"
#include "world/jelly/jelly.h"

namespace kelmo {

class MeshRenderer;
class ParticleEffect;

// The pen. It paints with the kind of jelly that the player last handled, and picks up the kind it is held still on.
class DrawItem final : public ToolItem {
 public:
  JellyType DefaultType = JellyType::Grass;
  SceneObject* PenTransform = nullptr;  // Its origin is the tip.
  SceneObject* PenTipTransform = nullptr;
  MeshRenderer* PenBody = nullptr;  // Wears the paint.
  Vector2 DrawOffset;
  float DrawScale = 1.8f;

  CompoundType DrawCompoundType() const { return drawJelly_.CompoundType; }
  void SetDrawCompoundType(CompoundType type);
  const Jelly& DrawJelly() const { return drawJelly_; }
  // The stroke's last step, one cell long.
  Vector2 LastDrawDirection() const { return lastDrawDirection_; }

  void SetSelected(bool selected) override;

 private:
  void Setup() override;
  void Tick() override;

  void ProcessPress(Vector2 position, StrokeOrigin origin) override;
  void ProcessPan(Vector2 position) override;
  const SAEffect* ButtonSound() const override;

  void StepTowards(Vector2 fingerCell);
  void ReplaceJellyAt(Vector2 position) const;
  void SetDrawPos(Vector2 cell);
  void UpdateColorPicking();

  void ShowPaint();
  void DrawUpdate();
  void PoseResting();
  void SetSparkling(bool sparkling);

  Jelly drawJelly_;
  float lastChangeTime_ = std::numeric_limits<float>::lowest();

  // The stroke.
  Vector2 previousDrawPosition_;  // The cell that it has reached.
  Vector2 lastDrawDirection_;
  float drawTime_ = -100;  // When it was last kept going.
  float drawStartTime_ = 0;
  float lastDrawUpdateTime_ = 0;
  bool isDrawing_ = false;
  std::optional<CompoundType> jellyTypeAtStartDraw_;  // What holding still would pick up.

  // The pen's pose.
  Vector2 drawPosition_;
  Vector2 drawPositionTarget_;
  Vector3 orgPos_;
  Quaternion originalRotation_;
  Vector3 originalScale_;
  Quaternion restingRotation_;
  Vector3 restingScale_;  // Starts at nothing, so the pen grows in with the scene.
  Handle<ParticleEffect> magicEffect_;
};

}  // namespace kelmo
