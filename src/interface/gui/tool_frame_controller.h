#pragma once

#include "engine/math/color.h"
#include "interface/layout/gui_positioner.h"

namespace kelmo {

class Material;
class MeshRenderer;

// The frame round the screen that says that touching the world now paints or deletes.
class ToolFrameController final : public MasterBehaviour {
 public:
  MeshRenderer* InnerFrame = nullptr;  // Shows the tool's running pattern.
  MeshRenderer* OuterFrame = nullptr;  // Takes the tool's colour.
  GuiPositioner Positioner;
  std::shared_ptr<Material> PaintMaterial;  // Both are the frame's own to change.
  std::shared_ptr<Material> DeleteMaterial;

  void SetPaintMaterial(const Color& frameColor) { SetLook(PaintMaterial, frameColor); }
  void SetDeleteMaterial(const Color& frameColor) { SetLook(DeleteMaterial, frameColor); }
  void Show() { hidden_ = false; }
  void Hide() { hidden_ = true; }

 private:
  void Init() override;
  void Setup() override;
  void Tick() override;

  void SetLook(std::shared_ptr<Material> pattern, const Color& frameColor);

  Vector3 orgScale_;
  Vector3 hideScale_;
  bool hidden_ = true;
};

}  // namespace kelmo
