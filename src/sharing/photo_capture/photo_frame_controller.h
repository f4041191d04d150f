#pragma once

#include <memory>

#include "engine/math/color.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class Material;

// The frame round the screen in the photo modes. It hides by growing past the screen's edges.
class PhotoFrameController final : public MasterBehaviour {
 public:
  // The material is that of all its bars, and its own to change.
  explicit PhotoFrameController(std::shared_ptr<Material> frameMaterial) : frameMaterial_(std::move(frameMaterial)) {}

  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }
  bool IsHidden() const { return hidden_; }
  void SetFrameColor(const Color& color) const;

 private:
  void Init() override;
  void Tick() override;
  Vector3 TargetScale() const;

  std::shared_ptr<Material> frameMaterial_;
  Vector3 orgScale_;
  bool hidden_ = true;
};

}  // namespace kelmo
