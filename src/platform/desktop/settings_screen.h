#pragma once

#include "engine/text/label.h"
#include "engine/text/phrases.h"
#include "platform/desktop/device_screen.h"
#include "platform/native_bridge.h"

namespace kelmo {

// The grown-ups' switches. They are stored as they are thrown, and the game reads them when the screen closes.
class SettingsScreen final : public DeviceScreen {
 public:
  SettingsScreen(NativeBridge::SettingsScreen content, const std::string& language)
      : content_(std::move(content)), phrases_(language) {}

  std::string_view Kind() const override { return "settings"; }

 private:
  void OnWake() override;
  void OnClosed() override;

  static Label& AddLabel(SceneObject& parent, std::string text, Vector2 position, float size, TextAnchor anchor);
  static void AddIcon(SceneObject& row, std::string_view key);
  void AddSwitch(SceneObject& row, Label& label, const std::string& key, bool fallback, bool asksFirst);
  std::string Footer() const;

  NativeBridge::SettingsScreen content_;
  Phrases phrases_;
};

}  // namespace kelmo
