/*
 * Lays one tint over the rendered picture and moves its alpha over time. The four public fades go
 * through StartFade to the Fade routine, which writes color_ and draw_; the PostRender handler
 * reads both through CurrentColor(). An In fade runs from alpha 1 to 0, an Out fade from 0 to 1.
 */
#include "world/camera/fade_quad.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/time.h"

namespace kelmo {

void FadeQuad::OnWake() {
  instance = this;
  color_ = firstColor;
  Object().GetOrAdd<Camera>().PostRender.Subscribe(*this, [this] { Graphics::Tint(CurrentColor()); });
}

float FadeQuad::FadeInWhite(bool stopDrawAfterFade) { return StartFade(kWhite, 1, fadeInDuration, stopDrawAfterFade); }

float FadeQuad::FadeOutWhite(bool stopDrawAfterFade) {
  return StartFade(kWhite, 0, fadeOutDuration, stopDrawAfterFade);
}

float FadeQuad::FadeInLoading(bool stopDrawAfterFade) {
  return StartFade(LoadingColor, 1, fadeInDuration, stopDrawAfterFade);
}

float FadeQuad::FadeOutLoading(bool stopDrawAfterFade) {
  return StartFade(LoadingColor, 0, fadeOutDuration, stopDrawAfterFade);
}

float FadeQuad::StartFade(const Color& color, float fromAlpha, float duration, bool stopDrawAfterFade) {
  // Two routines at once would both write color_, so the old one has to go first.
  StopAllRoutines();
  StartRoutine(Fade({Vector3(color), fromAlpha}, {Vector3(color), 1 - fromAlpha}, duration, stopDrawAfterFade));
  return duration;
}

Routine FadeQuad::Fade(Color from, Color to, float duration, bool stopDrawAfterFade) {
  color_ = from;
  draw_ = true;
  // The frames just after a load are long ones, and would eat the start of the fade.
  co_await EndOfFrame();
  co_await EndOfFrame();
  for (float time = 0; time < duration; time += Time::Delta()) {
    color_ = Lerp(from, to, FadeCurve.Evaluate(time / duration));
    co_await NextFrame();
  }
  // The loop ends without evaluating the curve at 1, so the end color is set outright.
  color_ = to;
  draw_ = !stopDrawAfterFade;
}

}  // namespace kelmo
