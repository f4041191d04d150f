#include "growth/tools/tiles.h"

#include "engine/io/preferences.h"
#include "growth/tools/native.h"
#include "growth/tools/service.h"

namespace kelmo::VimoGrowTool {

void Settings::TurnContentOn() { Native::SetSettingsTileVisible(true); }

void Settings::TurnContentOff() { Native::SetSettingsTileVisible(false); }

bool Parents::ForParentsEnabled() { return Preferences::GetInt(ParentsPrefsKey, 1) != 0; }

void Parents::TurnContentOn() {
  if (ForParentsEnabled()) Native::SetParentsTileVisible(true);
}

void Parents::TurnContentOff() { Native::SetParentsTileVisible(false); }

bool Promo::IsEnabled() { return Preferences::GetInt(PromoPrefsKey, 1) != 0; }

void Promo::Load() {
  if (state_ == PromoState::Unknown) StartRoutine(LoadAsync());
}

Routine Promo::LoadAsync() {
  state_ = PromoState::Loading;
  // The device fetches the picture and the page when it shows them, so there is nothing to wait for but a frame.
  co_await NextFrame();
  state_ = PromoState::Complete;
  OnComplete();
}

void Promo::Clear() {
  TurnContentOff();
  StopAllRoutines();
  state_ = PromoState::Unknown;
}

void Promo::TurnContentOn() const {
  if (service_.PromoData()) Native::ShowPromoTile(service_.PromoData()->ImageUrl);
}

void Promo::TurnContentOff() { Native::HidePromoTile(); }

}  // namespace kelmo::VimoGrowTool
