/*
 * Builds the character bar and the buttons for walking and the ability as children of the screen
 * object, and gives the GUI manager pointers to them. Each button takes its looks from named parts
 * of a model and its behaviour from one component, whose offsets say where it stands when active
 * and when not. What the controls have in common is set in BuildControl, and the rest by its two
 * callers.
 */
#include "content/characters/character_interface.h"

#include "characters/character/controls/button_pose.h"
#include "characters/character/controls/character_bar.h"
#include "characters/character/controls/character_control.h"
#include "content/interface/game_layout.h"
#include "engine/models/models.h"
#include "engine/scene/hit_shape.h"
#include "interface/gui/gui_manager.h"

namespace kelmo {
namespace {

using namespace GameLayout;

constexpr float kPortraitPitch = 1.35f;
constexpr float kAboveScreen = 2;

constexpr float kControlSize = 1.7f;
constexpr float kControlMargin = 0.2f;
constexpr float kControlReach = 1.15f;  // More than is drawn: small fingers miss.

SceneObject& AddButton(SceneObject& parent, std::string name, const Vector3& position) {
  SceneObject& button = parent.AddChild(std::move(name), position);
  button.SetLocalRotation(ButtonPose::Rest());
  return button;
}

CharacterBarButton& BuildPortrait(SceneObject& bar, JCharacterId id, std::string_view name) {
  // Places count from the right: QWILL stands at x 0 and an id two below it at -2.7. An id above
  // QWILL's would land to the right of the bar's origin.
  const auto placesFromRight = static_cast<float>(static_cast<int>(JCharacterId::QWILL) - static_cast<int>(id));
  SceneObject& object = AddButton(bar, "CharacterButton", {-placesFromRight * kPortraitPitch, 0, -0.1f});
  Models::BuildPart("characters/portraits", name, object);
  auto& button = object.Add<CharacterBarButton>();
  button.Chracter = id;
  button.Slide.InactiveVerticalOffset = kAboveScreen;
  return button;
}

CharacterBarToggleButton& BuildToggle(SceneObject& bar, const GUIManager& gui) {
  // This is the same x and y as the portrait at the right end, which differs only in its depth of
  // -0.1.
  SceneObject& object = AddButton(bar, "CharacterBarToggle", {});
  Models::BuildPart("characters/portraits", "Toggle", object);
  auto& toggle = object.Add<CharacterBarToggleButton>();
  // The camera is kept by address, so it must outlive the toggle.
  toggle.camera = &gui.Camera();
  toggle.sphere.radius = kButtonPitch / 2;
  toggle.Slide.InactiveVerticalOffset = kAboveScreen;
  return toggle;
}

CharacterBar& BuildBar(SceneObject& screen, const GUIManager& gui) {
  SceneObject& object = screen.AddChild("CharacterBar", kButtonX * kRight);
  auto& bar = object.Add<CharacterBar>();
  bar.ShiftOffsetX = kInventoryShift;
  bar.Positioner.UseBounds = false;
  bar.Positioner.offset = -kButtonInset;
  bar.Positioner.forceMoveWithSafeAreaRight = true;
  bar.Positioner.forceMoveWithSafeAreaDown = true;
  bar.ToggleButton = &BuildToggle(object, gui);
  bar.BarButtons = {&BuildPortrait(object, JCharacterId::PIMBO, "Pimbo"),
                    &BuildPortrait(object, JCharacterId::MIRLO, "Mirlo"),
                    &BuildPortrait(object, JCharacterId::QWILL, "Qwill")};
  return bar;
}

// `name` is "Left", "Right" or "Ability".
template <class Control>
Control& BuildControl(SceneObject& screen, const std::string& name) {
  SceneObject& object = AddButton(screen, name + "Control", {});
  object.Add<HitSphere>(kControlReach);
  auto& control = object.Add<Control>();
  // The model must hold a part for each of the two names, such as LeftPressed beside Left.
  control.NormalButton = &Models::BuildPart("characters/controls", name, object);
  control.PressedButton = &Models::BuildPart("characters/controls", name + "Pressed", object);
  return control;
}

CharacterControl& BuildDirectionControl(SceneObject& screen, HorizontalAlignment side) {
  const bool left = side == HorizontalAlignment::Left;
  const std::string name = left ? "Left" : "Right";
  auto& control = BuildControl<CharacterDirectionControl>(screen, name);
  control.ActionType = left ? CharacterActionType::MoveLeft : CharacterActionType::MoveRight;
  control.Align = side;
  control.forceLeft = left;
  control.forceRight = !left;
  control.ActiveVerticalOffset = kControlMargin;
  // From 0.2 when active to -3.4 when not is a travel of 3.6: twice the control's size and one
  // margin.
  control.InactiveVerticalOffset = -2 * kControlSize;
  control.YOffset = -kControlSize - kControlMargin;
  control.extraPlateForSafeArea = &Models::BuildPart("characters/controls", name + "Plate", control.Object());
  return control;
}

CharacterControl& BuildAbilityControl(SceneObject& screen) {
  auto& control = BuildControl<CharacterAbilityControl>(screen, "Ability");
  // The signs are the other way round from the direction controls: -1.9 when active and 1.7 when
  // not, again a travel of 3.6.
  control.ActiveVerticalOffset = -kControlSize - kControlMargin;
  control.InactiveVerticalOffset = kControlSize;
  control.forceUpForSafeArea = true;
  return control;
}

}  // namespace

// The bar is built first, and a braced list is evaluated from left to right, so the screen gets
// its children in a fixed order: bar, left, right, ability.
void BuildCharacterInterface(SceneObject& screen, GUIManager& gui) {
  gui.CharacterBar = &BuildBar(screen, gui);
  // With the ability button asking last, the finger that came down last is the one that is obeyed.
  gui.CharacterControls = {&BuildDirectionControl(screen, HorizontalAlignment::Left),
                           &BuildDirectionControl(screen, HorizontalAlignment::Right), &BuildAbilityControl(screen)};
}

}  // namespace kelmo
