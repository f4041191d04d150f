#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

// The three tiles of the start screen. The device draws them; the controller decides when.
namespace kelmo::VimoGrowTool {

class Service;

class Settings final : public Component {
 public:
  static void TurnContentOn();
  static void TurnContentOff();
};

class Parents final : public Component {
 public:
  static constexpr const char* ParentsPrefsKey = "parents_enabled";

  static bool ForParentsEnabled();  // The user's switch.
  static void TurnContentOn();
  static void TurnContentOff();
};

enum class PromoState { Unknown, Loading, Complete };

class Promo final : public Component {
 public:
  static constexpr const char* PromoPrefsKey = "cross_promotion_enabled";

  explicit Promo(const Service& service) : service_(service) {}

  static bool IsEnabled();  // The user's switch.

  PromoState State() const { return state_; }
  void Load();  // Only when new or cleared.
  void Clear();
  void TurnContentOn() const;
  static void TurnContentOff();

  Event<> OnComplete;

 private:
  Routine LoadAsync();

  const Service& service_;
  PromoState state_ = PromoState::Unknown;
};

}  // namespace kelmo::VimoGrowTool
