#pragma once

#include <functional>

#include "engine/text/label.h"
#include "growth/parental_gate/swipe_recogniser.h"

namespace kelmo {

// Tints the whole screen.
class FullscreenOverlay final : public Component {
 public:
  kelmo::Color Color = kWhite;
  int GUIDepth = 0;

 private:
  void OnOverlay() override;
};

// The gate before the grown-ups' screens. It names a direction in words, which a small child cannot read, and opens
// for two fingers swept that way.
class ParentalLock final : public Component {
 public:
  using ParentalLockDelegate = std::function<void(bool success)>;

  enum class ParentalLockSize { Small, Medium, Large };

  // The resources "parental_lock", "parental_lock-hd" and "parental_lock-hd2".
  struct Background {
    std::string picture;
    Vector2 size;
  };

  // `onComplete` is told once, when the gate goes. While a gate is up this does nothing.
  static void Show(ParentalLockDelegate onComplete);

  static bool visible() { return Current() != nullptr; }
  static const ParentalLock* Current() { return current; }

  static ParentalLockSize Size();
  SwipeDirection Direction() const { return direction_; }

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnOverlay() override;
  void OnDestroy() override;

  void LoadLook();
  void Listen();
  void OnFingerUp(float timeHeld);
  void StartHiding();
  Routine Hide();

  static inline Handle<ParentalLock> current;

  ParentalLockDelegate onComplete_;
  SwipeRecogniser* recogniser_ = nullptr;
  SwipeDirection direction_ = SwipeDirection::Right;
  std::shared_ptr<const Texture> background_;
  Vector2 backgroundSize_;
  OverlayText title_;
  OverlayText message_;
  float fontPadding_ = 0;
  float startTime_ = 0;
  int fingersDown_ = 0;
  bool result_ = false;
  bool guiActive_ = true;
  bool hiding_ = false;
};

}  // namespace kelmo
