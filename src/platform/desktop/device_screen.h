#pragma once

#include <functional>
#include <optional>

#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"

namespace kelmo {

class DeviceLayer;

// Something that the device shows in front of the game. It lies in a view 14 units wide about (0, 0), between
// z = 0 and z = 10, and follows one finger at a time: it presses buttons, scrolls and taps.
class DeviceScreen : public Component {
 public:
  static constexpr float kWidth = 14;
  static constexpr Color kPaper = Rgb(0xFFF6E3);
  static constexpr Color kInk = Rgb(0x3B2C4A);

  // "movie", "picker", "settings" or "page".
  virtual std::string_view Kind() const = 0;

  // Takes it down; OnClosed runs once, at once.
  void Close();
  bool IsClosed() const { return closed_; }

 protected:
  static Rect View();
  static float PixelsPerUnit();

  DeviceLayer& Device() const;

  // Make the screen's parts in OnWake, below Object().
  SceneObject& AddBackdrop(const Color& color);
  SceneObject& AddRoundButton(std::string name, std::string_view model, std::string_view icon, Vector2 position,
                              std::function<void()> action);
  SceneObject& AddCloseButton();

  // Makes an object swell under a finger and act when the finger lifts. It may be destroyed at any time.
  void MakeButton(SceneObject& object, std::function<void()> action);

  // Lets a finger or the wheel lift `content` by up to `overflow` from y = 0.
  void MakeScrollable(SceneObject& content, float overflow);

  virtual void OnTap(Vector2 /*point*/) {}  // On no button.
  virtual void OnClosed() {}

  void OnUpdate() override;

 private:
  friend class DeviceLayer;

  struct Button {
    Handle<SceneObject> object;
    Vector3 restScale;
    std::function<void()> action;
  };

  struct Press {
    int fingerId;
    Vector2 start;
    Vector2 last;
    Handle<SceneObject> button;
    bool scrolls = false;
  };

  static Vector2 ToUnits(Vector2 pixels) { return View().Min() + pixels / PixelsPerUnit(); }

  const Button* ButtonAt(Vector2 point) const;
  void Follow(const Touch& touch);
  void Release(const Press& press, Vector2 point);
  void ScrollBy(float distance);

  std::vector<Button> buttons_;
  std::optional<Press> press_;
  Handle<SceneObject> content_;
  float overflow_ = 0;
  float glide_ = 0;
  bool closed_ = false;
};

}  // namespace kelmo
