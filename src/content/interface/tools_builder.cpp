/*
 * Builds the pen, the monster that deletes, and the frame round the screen. BuildTools gives each
 * tool a toolbar slot, lists both as the toolbar's left items and hands all three results to
 * GUIManager. The tools hang on the toolbar, while the frame is a child of the screen itself.
 */
#include "content/interface/game_interface.h"
#include "content/interface/game_layout.h"
#include "engine/animation/clip_player.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/texture.h"
#include "engine/models/models.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/tool_frame_controller.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/tools/delete_item.h"
#include "interface/tools/draw_item.h"

namespace kelmo {
namespace {

// Keeps a card square to the viewer while what it hangs on turns.
class FacesViewer final : public Component {
  // The angle is set in world space, so the parents' turns don't add to it. As they keep moving,
  // it has to be set again each frame.
  void OnLateUpdate() override { Object().SetEuler({0, 180, 0}); }
};

DrawItem& BuildPen(SceneObject& object) {
  auto& item = object.Add<DrawItem>();
  item.FrameColor = Rgb(0xFFCF4A);
  item.DrawScale = 1.4f;

  // It rests as it flies, leaning to the right from its tip.
  SceneObject& pen = object.AddChild("Pen", {-0.26f, -0.4f, 0});
  pen.SetEuler({0, 180, 270});
  pen.SetLocalScale(0.9f);
  // One object serves as both the pen and its tip, so its origin must be where the pen touches.
  item.PenTransform = item.PenTipTransform = &pen;

  auto mesh = std::make_shared<Mesh>();
  // The quad runs from -0.25 to 0.25 across and from -0.04 to 1.06 upwards. This keeps the origin
  // near the lower end, and the lean of the body turns about that point.
  mesh->AddQuad({-0.25f, -0.04f, 0.5f, 1.1f});
  auto material = Material::Card(Models::LoadTexture("interface/pen"));
  material->shader = &Shader::Load("pen");
  SceneObject& body = pen.AddChild("PenBody");
  body.SetEuler({0, 0, -35});
  item.PenBody = &body.Add<MeshRenderer>(std::move(mesh), std::move(material));
  return item;
}

DeleteItem& BuildMonster(SceneObject& object) {
  auto& item = object.Add<DeleteItem>();
  item.FrameColor = Rgb(0x7557BF);
  // This is the plate, which AddToolbarSlot adds before anything else. A child put in ahead of it
  // would be taken for the frame.
  item.Frame = &object.Child(0);

  SceneObject& head = Models::BuildInto("interface/delete_monster", object.AddChild("MonsterHead", -0.04f * kUp));
  head.SetEuler({0, 180, 0});
  head.Part("Skull").Add<FacesViewer>();
  head.Part("Face").Add<FacesViewer>();
  head.Add<ClipPlayer>();
  item.HeadTransform = &head;
  item.DeleteMonster.DeleteMonsterAnimationSet = DeleteMonsterAnimationSet::Load("interface/delete_monster");
  return item;
}

// A band round the screen, between two distances from its edge. Its uv runs with the position.
std::shared_ptr<Mesh> MakeBand(Vector2 halfScreen, float outerInset, float innerInset) {
  constexpr float kRepeatsPerUnit = 2;
  const Vector2 outer = halfScreen - outerInset;
  const Vector2 inner = halfScreen - innerInset;
  auto mesh = std::make_shared<Mesh>();
  // The top and bottom bars take the full width and the side bars fit between them, so no corner
  // is drawn twice. With a half screen of 7 by 4 and insets 0 and 1, the top bar spans (-7, 3) to
  // (7, 4) and the left one (-7, -3) to (-6, 3).
  for (const Rect& bar :
       {Rect::MinMax({-outer.x, inner.y}, outer), Rect::MinMax(-outer, {outer.x, -inner.y}),
        Rect::MinMax({-outer.x, -inner.y}, {-inner.x, inner.y}), Rect::MinMax({inner.x, -inner.y}, {outer.x, inner.y})})
    mesh->AddQuad(bar, Rect::At(bar.Min() * kRepeatsPerUnit, bar.Size() * kRepeatsPerUnit));
  return mesh;
}

ToolFrameController& BuildToolFrame(SceneObject& object) {
  const Vector2 halfScreen = GameLayout::kHalfWidth * Vector2(1, 1 / Screen::Aspect());
  // The inner edge lies at 0.954 of the half height, and 0.954 * 1.05 is 1.0017, just past the
  // screen's edge.
  const float thickness = 0.046f * halfScreen.y;  // Any thicker, and growing by a twentieth would not hide it.
  const float rim = 0.3f * thickness;

  auto& frame = object.Add<ToolFrameController>();
  frame.Positioner.VerticalAlignment = VerticalAlignment::Center;
  frame.PaintMaterial = Material::Card(Models::LoadTexture("interface/paint_frame"));
  frame.DeleteMaterial = Material::Card(Models::LoadTexture("interface/delete_frame"));
  frame.OuterFrame = &object.AddChild("OuterFrame").Add<MeshRenderer>(MakeBand(halfScreen, 0, rim), Material::Card());
  // Begins where the outer band ends, at the rim, so the two meet without overlapping. It has no
  // material at first.
  frame.InnerFrame = &object.AddChild("InnerFrame").Add<MeshRenderer>(MakeBand(halfScreen, rim, thickness), nullptr);
  return frame;
}

}  // namespace

void BuildTools(SceneObject& screen, GuiToolbar& toolbar, GUIManager& gui) {
  gui.DrawItem = &BuildPen(AddToolbarSlot(toolbar, "PaintTool", ToolbarPlate::Middle));
  gui.DeleteItem = &BuildMonster(AddToolbarSlot(toolbar, "DeleteTool", ToolbarPlate::EndingRight));
  toolbar.LeftItems = {gui.DrawItem, gui.DeleteItem};
  gui.ToolFrame = &BuildToolFrame(screen.AddChild("ToolFrame", GameLayout::kFrameDepth * kForward));
}

}  // namespace kelmo
