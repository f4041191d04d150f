/*
 * Builds the menu that shows worlds as a grid of cells, with page dots, page buttons, a delete
 * toggle and a home button. BuildWorldGrid adds the WorldGrid component first, because the buttons
 * hang from its object and most of them are given a pointer to it. World cells and dots are handed
 * over as templates; the cell for a new world is built once, straight away.
 */
#include "content/interface/round_button.h"
#include "content/menus/menu_parts.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "engine/scene/hit_shape.h"
#include "sharing/menus/grid_controls.h"
#include "sharing/menus/world_grid.h"

namespace kelmo {
namespace {

// A cell as it is drawn.
constexpr float kDrawnSize = 3;
constexpr float kThumbnailSize = 2.7f;
constexpr float kThumbnailDepth = -0.05f;  // Behind the frame.

constexpr float kLargestCell = 3.25f;  // Leaves room for the buttons at the sides,
constexpr float kRoomForDots = 0.65f;  // and this for the dots below.
constexpr float kButtonInset = 0.95f;
constexpr float kButtonScale = 1.25f;

float CellScale() {
  // Half the height, less the dots and half a gap, is what one of two rows can have. A fit of 2.7
  // gives a scale of 0.9; anything above 3.25 is capped there, about 1.08.
  const float fitting = MenuHalfSize().y - kRoomForDots - WorldGrid::kGap / 2;
  return std::min(fitting, kLargestCell) / kDrawnSize;
}

template <class Cell>
Cell& BuildCell(SceneObject& object, std::string_view model) {
  Models::BuildInto(model, object);
  object.SetLocalScale(CellScale());
  auto& cell = object.Add<Cell>();
  // In the cell's own units: the scale set above stretches the box along with the model.
  cell.Colli = &object.Add<HitBox>(Vector3(kDrawnSize, kDrawnSize, 0.2f));
  return cell;
}

WorldGridCell& BuildWorldCell(SceneObject& object) {
  auto& cell = BuildCell<WorldGridCell>(object, "menus/world_cell");
  cell.trashCan = &object.Part("TrashCan");
  cell.blankRenderer = object.Part("Blank").Get<MeshRenderer>();

  // Turned like the cell, so that the picture is not seen mirrored.
  SceneObject& thumbnail = object.AddChild("Thumbnail");
  thumbnail.SetLocalEuler({0, 180, 0});
  thumbnail.SetLocalScale(kThumbnailSize);
  cell.screenshotRenderer = &thumbnail.Add<MeshRenderer>(Mesh::Quad(), Material::Card());
  cell.screenshotRenderer->SortBy(object, kThumbnailDepth);
  // Off until there is a picture to show; the material has been given no texture yet.
  cell.screenshotRenderer->SetEnabled(false);
  return cell;
}

Template<PageIndicator> DotTemplate(std::string_view card) {
  // The lambda keeps only a view of the card's name, so that has to be a literal or other text
  // that outlives the template.
  return {"PageDot", [card](SceneObject& object) -> PageIndicator& {
            auto& dot = object.Add<PageIndicator>();
            AddCard(object, "menus/buttons", card);
            dot.ActiveDot = &AddCard(object, "menus/buttons", "ActiveDot", -0.1f * kForward).Object();
            return dot;
          }};
}

// `side` is -1, 0 or 1 for each axis.
template <class Button>
Button& AddButton(WorldGrid& grid, std::string name, Vector2 side, const ButtonIcon& icon) {
  // The notch in menu units: 120 of 2400 pixels is a twentieth of kMenuWidth. It is taken off at
  // both sides, which keeps the buttons symmetrical.
  const float notch = Screen::SafeArea().x / Screen::Size().x * kMenuWidth;
  const Vector2 place = side * (MenuHalfSize() - kButtonInset - Vector2(notch, 0));
  SceneObject& object = grid.Object().AddChild(std::move(name), {place, 0});
  object.SetLocalScale(kButtonScale);
  BuildRoundButton(object, icon);
  auto& button = object.Add<Button>();
  button.sphere.radius = 0.6f;
  return button;
}

WorldPageButton& BuildPageButton(WorldGrid& grid, std::string name, int direction) {
  // The direction is also the side of the screen, so it has to be 1 or -1; a 0 would put the
  // button in the middle.
  const ButtonIcon arrow{direction == 1 ? "Next" : "Previous", "menus/buttons"};
  auto& button = AddButton<WorldPageButton>(grid, std::move(name), {direction, 0}, arrow);
  button.WorldGrid = &grid;
  button.Direction = direction;
  return button;
}

// It rests turned away, which is "off".
DeleteModeToggleButton& BuildDeleteButton(WorldGrid& grid) {
  auto& button = AddButton<DeleteModeToggleButton>(grid, "DeleteButton", {1, 1}, {"Close"});
  // Close is on the front and the bin on the back, so the half turn below shows the bin first.
  AddBackIcon(button.Object(), {"Bin", "menus/buttons"});
  button.Object().SetLocalEuler({0, 180, 0});
  button.WorldGrid = &grid;
  return button;
}

}  // namespace

WorldGrid& BuildWorldGrid() {
  SceneObject& object = SceneObject::Create("WorldGrid");
  auto& grid = object.Add<WorldGrid>();
  grid.CellsTransform = &object.AddChild("Cells");
  grid.GridCellTemplate = {"WorldCell", BuildWorldCell};
  grid.NewWorldCell = &BuildCell<GridCell>(object.AddChild("NewWorldCell"), "menus/new_world_cell");

  grid.PageIndicatorsTransform = &object.AddChild("PageDots");
  grid.PageIndicatorTemplate = DotTemplate("Dot");
  grid.PageIndicatorMoreTemplate = DotTemplate("MoreDot");

  grid.LeftPageButton = &BuildPageButton(grid, "PreviousPageButton", -1);
  grid.RightPageButton = &BuildPageButton(grid, "NextPageButton", 1);
  grid.DeleteModeButton = &BuildDeleteButton(grid);
  AddButton<WorldGridHomeButton>(grid, "HomeButton", {-1, 1}, {"Home"});
  return grid;
}

}  // namespace kelmo
