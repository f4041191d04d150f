#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/math.h"
#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

class Camera;
class ClipPlayer;
class Material;
class PlayButton;

// Lays out the title for the shape of the screen, and makes it appear, hop and go.
class StartScreen final : public MasterBehaviour {
 public:
  static constexpr size_t kLetterCount = 6;

  // Wired by the scene's builder. The top object of its tree needs an AspectRatioMover.
  SceneObject* StarQuad = nullptr;
  SceneObject* Logo = nullptr;
  SceneObject* LogoVimo = nullptr;
  std::array<SceneObject*, kLetterCount> LogoLetters{};
  SceneObject* Background = nullptr;
  kelmo::PlayButton* PlayButton = nullptr;
  SceneObject* PhotoTutorialButton = nullptr;
  const Camera* _Camera = nullptr;
  Curve FadeInCurve;
  Curve BounceCurve;
  ClipPlayer* eyeAnimation = nullptr;
  std::vector<std::string> eyeAnimationNames;
  float maxScale = 1;  // Of the title on the squarest screens,
  float minScale = 1;  // and on the widest.

  // Each does nothing in the wrong state, and otherwise ends whatever motion is running.
  void Show();
  void Hide();
  void Bounce();

 private:
  struct Timing {
    float duration;
    float delay = 0;
  };
  struct Span {
    float from;
    float to;

    float At(float amount) const { return Lerp(from, to, amount); }
  };
  enum class Hop { No, Yes };
  // Is given the eased amount, and the plain share of the time, which is negative during the delay.
  using Step = std::function<void(float amount, float progress)>;

  void Setup() override;
  void Tick() override;
  void LayOut() const;

  Routine Animate(Timing timing, Step step) const;
  void FadeStarQuad(Span alpha, Timing timing);
  void FadeVimo(Span scale, Span childScale, Span alpha, Timing timing);
  void ScaleLogoCharacter(size_t letter, Span scale, Hop hop, Timing timing);

  std::shared_ptr<Material> vimoMat_;
  Material* starQuadMat_ = nullptr;
  Vector3 vimoOrgScale_;
  std::array<Vector3, kLetterCount> restPositions_;
  bool logoHidden_ = true;
  float eyeTimer_ = 0;
  float bounceTimer_ = 0;
};

}  // namespace kelmo
