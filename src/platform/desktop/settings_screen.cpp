/*
 * Builds the settings sheet from a JSON list and turns taps into stored preferences. Waking lays
 * out a title, one row per entry and a footer from top to bottom. A tap on a toggle's row writes
 * its preference, and the row's switch reads that preference back at every update and slides its
 * knob after it, so the preference is the only state they share. Closing saves the preferences and
 * then sends the scenes a pause and a resume.
 */
#include "platform/desktop/settings_screen.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/io/preferences.h"
#include "engine/models/models.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"

namespace kelmo {
namespace {

constexpr std::string_view kModel = "device/settings";
constexpr Color kSky = Rgb(0xC9E9F5);
constexpr float kRowPitch = 1.1f;
constexpr float kTitleHeight = 1.2f;
constexpr float kFooterHeight = 0.6f;
constexpr float kLabelX = -3.3f;
constexpr float kIconX = -3.9f;
constexpr float kSwitchX = 3.55f;

// The numbers 1, 2 and 3 stand in the JSON as "Type", so the order here must not change.
enum class RowType { Toggle = 1, String, ToggleAlert };

// Slides a switch's knob to the side that its preference is on.
class Switch final : public Component {
 public:
  Switch(std::string key, bool fallback) : key_(std::move(key)), fallback_(fallback) {}

  // Only the preference changes here; the knob follows in later updates. Until the first throw the
  // fallback counts, so a switch with a fallback of true stores 0 first.
  void Throw() const { Preferences::SetInt(key_, IsOn() ? 0 : 1); }

 private:
  static constexpr float kTravel = 0.27f;
  static constexpr float kSpeed = 18;

  bool IsOn() const { return Preferences::GetInt(key_, fallback_) != 0; }

  // A share of 1 puts the knob at its side at once, so nothing slides as the screen opens.
  void OnWake() override { Slide(1); }
  // The share is of the distance still left: at 60 frames a second it is 18 / 60 = 0.3, so the
  // knob starts fast and slows as it arrives.
  void OnUpdate() override { Slide(kSpeed * Time::Delta()); }

  void Slide(float share) {
    SceneObject& knob = Object().Part("Knob");
    const float x = Lerp(knob.LocalPosition().x, IsOn() ? kTravel : -kTravel, share);
    knob.SetLocalPosition({x, knob.LocalPosition().y, knob.LocalPosition().z});
    // Taken from the knob's place, not from the preference, so the two move in step: 0 at -0.27,
    // 0.5 in the middle, 1 at 0.27.
    Object().Part("On").Get<MeshRenderer>()->OwnMaterial().SetFloat("_Alpha", InverseLerp(-kTravel, kTravel, x));
  }

  std::string key_;
  bool fallback_;
};

}  // namespace

Label& SettingsScreen::AddLabel(SceneObject& parent, std::string text, Vector2 position, float size,
                                TextAnchor anchor) {
  // The size comes in scene units: 0.34 at 100 pixels to the unit makes 34.
  const TextStyle style{.size = RoundToInt(size * PixelsPerUnit()), .color = kInk};
  Label& label = parent.AddChild("Label", {position, -0.1f}).Add<Label>(style, PixelsPerUnit(), anchor);
  label.SetText(std::move(text));
  return label;
}

void SettingsScreen::OnWake() {
  AddBackdrop(kSky);
  AddCloseButton();

  const auto settings = nlohmann::json::parse(content_.settingsJson);
  const float height = kTitleHeight + kRowPitch * static_cast<float>(settings.size()) + kFooterHeight;
  SceneObject& sheet = Object().AddChild("Sheet", 5.f * kForward);
  MakeScrollable(sheet, height - View().height);

  // A sheet that fits is centred, and a taller one starts at the view's top edge. Four settings
  // make 1.2 + 4.4 + 0.6 = 6.2; in a view 10 high the title is at 2.5 and the first row at 1.35.
  float y = std::min(height, View().height) / 2;
  AddLabel(sheet, phrases_["settings-title"], {0, y - kTitleHeight / 2}, 0.58f, TextAnchor::MiddleCenter);
  y -= kTitleHeight;
  for (const nlohmann::json& setting : settings) {
    const std::string key = setting.at("Name");
    const RowType type = setting.at("Type");
    SceneObject& row = sheet.AddChild("Row", {0, y - kRowPitch / 2, 0});
    Models::BuildPart(kModel, "Plate", row);
    AddIcon(row, key);
    Label& label = AddLabel(row, phrases_[key], {kLabelX, 0.02f}, 0.34f, TextAnchor::MiddleLeft);
    if (type == RowType::String) {
      const std::string value = Preferences::GetString(key, setting.at("DefaultValue").get<std::string>());
      AddLabel(row, value, {-kIconX, 0}, 0.3f, TextAnchor::MiddleRight);
    } else {
      // The default must be a JSON boolean here and a string in the branch above; the library
      // throws on another type.
      AddSwitch(row, label, key, setting.at("DefaultValue"), type == RowType::ToggleAlert);
    }
    y -= kRowPitch;
  }
  AddLabel(sheet, Footer(), {0, y - kFooterHeight / 2}, 0.19f, TextAnchor::MiddleCenter)
      .OwnMaterial()
      .SetFloat("_Alpha", 0.55f);
}

void SettingsScreen::AddIcon(SceneObject& row, std::string_view key) {
  struct Icon {
    std::string_view key;
    std::string_view model;
    std::string_view card;
  };
  constexpr Icon kIcons[] = {{"music_enabled", "device/icons", "Music"},
                             {"save_to_photo", "interface/icons", "Camera"},
                             {"parents_enabled", "device/icons", "Parents"},
                             {"cross_promotion_enabled", "device/icons", "Gift"}};
  // A key that is not in the table leaves its row without an icon.
  for (const Icon& icon : kIcons) {
    if (icon.key == key) Models::BuildPart(icon.model, icon.card, row).SetLocalPosition({kIconX, 0.02f, -0.1f});
  }
}

void SettingsScreen::AddSwitch(SceneObject& row, Label& label, const std::string& key, bool fallback, bool asksFirst) {
  SceneObject& object = Models::BuildPart(kModel, "SettingSwitch", row);
  object.SetLocalPosition({kSwitchX, 0.02f, -0.1f});
  const Switch& toggle = object.Add<Switch>(key, fallback);
  // The whole row takes the tap. The label's text is the only memory of a first tap: while it
  // shows the setting's name, a row that asks first just changes to "tap-again", and the next tap
  // restores the name and throws the switch. The key is captured by value because the caller's
  // string ends with its loop pass.
  MakeButton(row, [this, &toggle, &label, key, asksFirst] {
    const bool mustAsk = asksFirst && label.GetText() == phrases_[key];
    label.SetText(phrases_[mustAsk ? "tap-again" : key]);
    if (!mustAsk) toggle.Throw();
  });
}

// A parent reads which Kelmo this is. The versions of the parts beneath it and the address of the parents' page mean
// nothing to them; only a test build adds how it promotes and counts, for the testers.
std::string SettingsScreen::Footer() const {
  std::vector<std::string> texts{fmt::format("Kelmo {}", KELMO_VERSION), content_.promoMode, content_.analyticsMode};
  std::erase(texts, "");
  return fmt::to_string(fmt::join(texts, "  ·  "));
}

void SettingsScreen::OnClosed() {
  // Saved first, so that whatever the pause and resume set off finds the switches already stored.
  Preferences::Save();
  Scenes::NotifyPause(true);
  Scenes::NotifyPause(false);
}

}  // namespace kelmo
