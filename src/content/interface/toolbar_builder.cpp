/*
 * Builds the toolbar under the screen object and fills in the pointers by which GuiToolbar and
 * GUIManager reach its parts. BuildToolbar makes the marker, scroll ball and background plate
 * itself, then hands over to the builders of the tools, the inventory and the jellies.
 * AddToolbarSlot gives an item its object and plate. The plates for a notch come last, since they
 * hang on the first item of each side.
 */
#include <ranges>

#include "content/interface/game_interface.h"
#include "content/interface/round_button.h"
#include "content/jelly_tables.h"
#include "engine/models/models.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_scroll_ball.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/gui/toolbar/jelly_item.h"

namespace kelmo {
namespace {

constexpr std::string_view kArt = "interface/toolbar";
constexpr float kPlateDepth = 0.9f;

// Lays a grid of 13 rings by 25 columns over the ball. The last column repeats the place of the
// first, so the 24 segments close without an index that wraps round.
std::shared_ptr<Mesh> MakeBall(float radius) {
  constexpr Mesh::Index kRings = 12;
  constexpr Mesh::Index kSegments = 24;
  std::vector<Vertex> vertices;
  std::vector<Mesh::Index> triangles;
  for (Mesh::Index ring = 0; ring <= kRings; ++ring) {
    for (Mesh::Index segment = 0; segment <= kSegments; ++segment) {
      const float pitch = 180.f * static_cast<float>(ring) / kRings - 90;
      const Vector3 normal = Euler(pitch, 360.f * static_cast<float>(segment) / kSegments, 0) * kForward;
      // The two uv sets keep the unturned direction, by which the shader finds the spots.
      vertices.push_back({.position = normal * radius, .normal = normal, .uv = normal, .uv2 = {normal.z, 0}});
      // The last ring and the last column only supply corners and start no square. At ring 0,
      // segment 24, above + 1 would be 25, which is already the first vertex of the next ring.
      if (ring == kRings || segment == kSegments) continue;
      const Mesh::Index above = ring * (kSegments + 1) + segment;
      const Mesh::Index below = above + kSegments + 1;
      triangles.insert(triangles.end(), {above, below, above + 1, above + 1, below, below + 1});
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(triangles));
}

GuiScrollBall& BuildScrollBall(SceneObject& object) {
  auto& ball = object.Add<GuiScrollBall>();
  ball.MaxScale = 1;
  ball.downScrollMultiplier = 1.5f;
  ball.inactiveOutline = &AddCard(object, kArt, "BallRim", 0.05f * kForward).Object();
  ball.activeOutline = &AddCard(object, kArt, "BallRimActive", 0.05f * kForward).Object();
  ball.activeOutline->SetActive(false);

  auto material = Material::Card();
  material->shader = &Shader::Load("scroll_ball");
  material->cullBack = true;
  ball.ballTransform = &object.AddChild("Ball");
  ball.ballTransform->SetLocalEuler({-10, 20, 15});
  ball.ballTransform->Add<MeshRenderer>(MakeBall(0.82f), std::move(material));
  return ball;
}

// A notch pushes the outermost item inwards, and its plate runs on to the screen's edge. `side` is -1 for the left.
void AddPlateUnderNotch(GuiItem& item, float side) {
  auto mesh = std::make_shared<Mesh>();
  // The card goes into a mesh of its own, moved outwards by the item's whole width: for the left
  // side and an item 1.2 wide, by -1.2. The shared card mesh stays as it was.
  mesh->Append(*Models::CardMesh(kArt, "Plate"), side * item.Bounds().Size().x * kRight);
  mesh->SetLocalBounds({});  // It adds to neither the item's room nor its touch area.
  item.extraPlateForSafeArea = &item.Object().AddChild("ExtraPlate", kPlateDepth * kForward);
  item.extraPlateForSafeArea->Add<MeshRenderer>(std::move(mesh), Models::SharedMaterial(kArt));
  item.extraPlateForSafeArea->SetActive(false);
}

// The table lists kinds from the left, while RightItems begins at the right edge, hence the
// reversed walk. Kinds A, B, Red become Red, B, A, and A, the leftmost, gets the plate with the
// ending.
void BuildJellyItems(GuiToolbar& toolbar) {
  const std::vector<JellyType>& kinds = LoadJellyTables().startingKinds;
  for (const JellyType kind : kinds | std::views::reverse) {
    const ToolbarPlate plate = kind == kinds.front() ? ToolbarPlate::EndingLeft : ToolbarPlate::Middle;
    auto& item = AddToolbarSlot(toolbar, ToString(kind) + "Item", plate).Add<JellyItem>(kind);
    item.WantsToBeDefualt = true;
    toolbar.RightItems.push_back(&item);
    // Red becomes the default wherever it stands in the list. Without it, the first item built,
    // which is the rightmost kind, stays the default, unless one was set before.
    if (kind == JellyType::Red || !toolbar.DefualtItem) toolbar.DefualtItem = &item;
  }
}

}  // namespace

SceneObject& AddToolbarSlot(GuiToolbar& toolbar, std::string name, ToolbarPlate plate) {
  // Indexed by the value of ToolbarPlate, so the two must keep the same order.
  constexpr std::array kCards = {"Plate", "PlateEndingLeft", "PlateEndingRight"};
  SceneObject& object = toolbar.Object().AddChild(name + "Slot");
  // The plate has the name, as it stays where a finger can find it when a tool flies off.
  AddCard(object, kArt, kCards[static_cast<size_t>(plate)], kPlateDepth * kForward).Object().SetName(std::move(name));
  return object;
}

void BuildToolbar(SceneObject& screen, GUIManager& gui) {
  SceneObject& object = screen.AddChild("Toolbar");
  auto& toolbar = object.Add<GuiToolbar>();
  gui.Toolbar = &toolbar;
  toolbar.ActiveMarker = &AddCard(object, kArt, "Marker", {0, -0.04f, 0.8f});
  toolbar.ScrollBall = &BuildScrollBall(object.AddChild("ScrollBall", kForward));

  SceneObject& plate = object.AddChild("BackgroundPlate", -0.5f * kUp);
  AddCard(plate, kArt, "Strip", 0.1f * kForward);
  toolbar.BackgroundPlate = &plate.Add<ToolbarBackgroundPlate>();

  // BuildTools assigns the whole of LeftItems, so anything put there before this call would be
  // lost.
  BuildTools(screen, toolbar, gui);
  BuildInventory(screen, toolbar);
  BuildJellyItems(toolbar);
  // Both lists must have an item by now, as front() of an empty one is undefined. The first entry
  // is the outermost.
  AddPlateUnderNotch(*toolbar.LeftItems.front(), -1);
  AddPlateUnderNotch(*toolbar.RightItems.front(), 1);
}

}  // namespace kelmo
