#pragma once

#include <functional>
#include <optional>

#include "characters/objects/jobject_type.h"
#include "framework/values/compound_type.h"
#include "interface/gui/hide_lerp.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

class GuiToolbar;
class Mesh;

// Something on the toolbar that can be selected. An override of Init or Setup calls this class's first.
class GuiItem : public MasterBehaviour {
 public:
  std::shared_ptr<const Mesh> ActiveMarkerMesh;  // Empty leaves the marker as it is.
  SceneObject* extraPlateForSafeArea = nullptr;  // Fills the gap between the item and a notch.
  bool WantsToBeDefualt = false;                 // Once selected, the selection falls back to it.
  kelmo::HideLerp HideLerp;
  GuiToolbar* Toolbar = nullptr;  // Set by the toolbar's layout.

  // Whether it takes touches.
  void SetActive(bool active);

  bool Selected() const { return selected_; }
  virtual void SetSelected(bool selected) { selected_ = selected; }
  // Puts away whatever the item has open, and then calls back.
  virtual void CloseWithCompletion(std::function<void()> completion);

  // The room it takes on the toolbar.
  virtual kelmo::Bounds Bounds() const;

  // What a tap on empty space places while it is selected.
  virtual CompoundType GetCompoundType() const { return CompoundType::None; }
  virtual JObjectType GetObjectType() const { return JObjectType::None; }

 protected:
  void Init() override;
  void Setup() override;

  TouchReceiver& Receiver() { return *touchReceiver_; }

 private:
  Sphere sphere_;
  std::optional<TouchReceiver> touchReceiver_;
  bool selected_ = false;
};

}  // namespace kelmo
