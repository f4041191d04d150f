#pragma once

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

namespace kelmo {

// The screen fade. It goes on the object of the scene's last camera, and covers the screen with `firstColor`
// until its first fade.
class FadeQuad final : public Component {
 public:
  static constexpr Color kLoadingColor = Rgb(0x8FD6F7);

  static FadeQuad* Instance() { return instance; }

  // Each replaces the fade that is running, and answers its own duration.
  float FadeInWhite(bool stopDrawAfterFade);
  float FadeOutWhite(bool stopDrawAfterFade);
  float FadeInLoading(bool stopDrawAfterFade);
  float FadeOutLoading(bool stopDrawAfterFade);

  float FadeOutDuration() const { return fadeOutDuration; }

  // What covers the screen now; clear when nothing is drawn.
  Color CurrentColor() const { return draw_ ? color_ : kTransparent; }

  // Callers go on two frames before a fade ends, so the curve has to be there early.
  Curve FadeCurve{{0, 0}, {0.92f, 1}};
  Color LoadingColor = kLoadingColor;
  Color firstColor = kLoadingColor;  // The one that the scene before has faded to.
  float fadeInDuration = 0.82f;
  float fadeOutDuration = 0.82f;

 private:
  void OnWake() override;
  float StartFade(const Color& color, float fromAlpha, float duration, bool stopDrawAfterFade);
  Routine Fade(Color from, Color to, float duration, bool stopDrawAfterFade);

  static inline Handle<FadeQuad> instance;

  Color color_;
  bool draw_ = true;
};

}  // namespace kelmo
