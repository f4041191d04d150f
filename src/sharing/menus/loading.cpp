/*
 * Loads the game behind a loading figure, and lets the new scene take over only at a moment when
 * the figure is hidden. Each change of the figure's look notes the time, and the loading routine
 * waits for that note.
 */
#include "sharing/menus/loading.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "world/camera/fade_quad.h"

namespace kelmo {
namespace {

constexpr float kHiddenTime = 0.1f;

}  // namespace

void Loader::Init() {
  AddSubComponent(touchInputSystem_);
  AddSubComponent(simplyAudio_);
}

void LoadingAnimation::Setup() { changeMaterial(); }

void LoadingAnimation::changeMaterial() {
  // Looks are drawn at random without putting them back, so each one is used before the list is
  // filled again.
  if (materialList_.empty()) materialList_ = Materials;
  if (!materialList_.empty()) {
    const auto look = materialList_.begin() + Random::Range(0, static_cast<int>(materialList_.size()));
    Object().Get<MeshRenderer>()->SetMaterial(*look);
    materialList_.erase(look);
  }
  // The first look is put on before the figure has been seen at all.
  if (++count_ > 1) lastHidden_ = Time::Now();
}

// The figure counts as hidden for a tenth of a second after its look has changed.
bool LoadingAnimation::IsHidden() const { return Time::Now() - lastHidden_ < kHiddenTime; }

Routine LoadingAnimation::LoadGameUnseen() const {
  Scenes::LoadHeld("Game");
  while (Scenes::HeldProgress() < Scenes::kHeldProgress) co_await NextFrame();
  // A frame longer than the hidden time could step over it unseen. A changed time stamp shows that
  // it has passed, so the wait ends then too.
  const float hiddenBefore = lastHidden_;
  while (!IsHidden() && lastHidden_ == hiddenBefore) co_await NextFrame();
  Scenes::AllowActivation();
}

void LoadingController::OnStart() {
  StartRoutine(loadingAnimation->LoadGameUnseen());
  FadeQuad::Instance()->FadeInLoading(true);
}

}  // namespace kelmo
