#pragma once

#include "engine/math/color.h"
#include "interface/gui/toolbar/gui_item.h"
#include "interface/touch/pan_gesture.h"

namespace kelmo {

class SAEffect;

// What the paint and delete tools share. A press selects the tool and a later tap puts it down. While it is selected
// it makes strokes, driven by a finger on the world or by one that has dragged it out of the toolbar.
class ToolItem : public GuiItem {
 public:
  Color FrameColor;

  void ReleaseTouch() { pan_->Release(); }

 protected:
  enum class StrokeOrigin { Toolbar, World };

  static constexpr float kFlyingDepth = 10;  // Behind the panels.

  void Setup() override;
  void TouchUpdate();
  static bool IsOverGui(Vector2 worldPosition);

  // The start of a stroke, and each later frame of it. Positions are the finger's, in the world.
  virtual void ProcessPress(Vector2 position, StrokeOrigin origin) = 0;
  virtual void ProcessPan(Vector2 position) = 0;
  virtual void OnWorldRelease() {}
  virtual const SAEffect* ButtonSound() const = 0;

 private:
  // Names one touch.
  struct Driver {
    const PanGesture* gesture = nullptr;
    float touchTime = 0;

    bool operator==(const Driver&) const = default;
  };

  void LocalTouchUpdate();
  void WorldTouchUpdate(const PanGesture& world);
  bool IsDriving(const PanGesture& gesture) const { return driver_ == Driver{&gesture, gesture.TouchTime()}; }
  void Drive(const PanGesture& gesture, StrokeOrigin origin);

  std::shared_ptr<PanTapGesture> pan_;
  Driver driver_;
  float selectedTouchTime_ = 0;
};

}  // namespace kelmo
