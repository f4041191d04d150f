#include "content/diagnostics/qa_tools.h"

#include "content/interface/game_layout.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "framework/diagnostics/fps_counter.h"
#include "framework/diagnostics/log_viewer.h"
#include "framework/qa/qa_draggable.h"
#include "framework/qa/qa_fill_tools.h"
#include "framework/qa/qa_other_tools.h"
#include "framework/qa/qa_simulated_drop.h"
#include "framework/qa/qa_tool_enabler.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/gui/toolbar/jelly_item.h"

namespace kelmo {
namespace {

constexpr float kDepth = -13;  // In front of a carried jelly.
constexpr Vector2 kRowSize{2.4f, 0.5f};
constexpr float kGap = 0.08f;
constexpr Color kInk = Rgb(0x3B2C4A);
constexpr Color kPaper = Rgb(0xFFF6E3);
constexpr float kBelowTheLog = 12;  // In pixels.

struct Command {
  std::string name;
  std::string caption;
  std::function<void()> action;
};

void AddPlate(SceneObject& parent, const Rect& area, float z, const Color& color) {
  SceneObject& plate = parent.AddChild("Plate", {area.Center(), z});
  plate.SetLocalScale({area.Size(), 1});
  plate.Add<MeshRenderer>(Mesh::Quad(), Material::Card({}, color));
}

float PixelsPerUnit() { return Screen::Size().x / (2 * GameLayout::kHalfWidth); }

// Where a panel's origin goes for its top to lie just below the open log.
float PanelOriginY() {
  const float top = (Screen::Size().y / 2 - LogViewer::kOpenBottom - kBelowTheLog) / PixelsPerUnit();
  return top - kRowSize.y / 2 - kGap;
}

// Letters are only drawn once somebody has unlocked the panels.
class Caption final : public Component {
 public:
  Caption(std::string text, const Color& color) : text_(std::move(text)), color_(color) {}

 private:
  void OnWake() override {
    const TextStyle style{.size = RoundToInt(kRowSize.y * PixelsPerUnit() / 2), .color = color_};
    Object().Add<Label>(style, PixelsPerUnit()).SetText(text_);
  }

  std::string text_;
  Color color_;
};

SceneObject& AddHiddenChild(SceneObject& parent, std::string name, const Vector3& position = {}) {
  SceneObject& child = parent.AddChild(std::move(name), position);
  child.SetActive(false);
  return child;
}

// A title to drag it by, which lies on the panel's origin, above a column of buttons.
void BuildPanel(SceneObject& canvas, const Camera& camera, Vector3 position, std::string title,
                std::vector<Command> commands) {
  const float drop = static_cast<float>(commands.size()) * (kRowSize.y + kGap);
  const Rect area = Rect::Around({0, -drop / 2}, kRowSize + Vector2(0, drop) + 2 * kGap);
  SceneObject& object = AddHiddenChild(canvas, "QAPanel", position);
  auto& panel = object.Add<QADraggable>(camera, area);
  AddPlate(object, area, 0, kInk);
  object.AddChild("QATitle", -0.2f * kForward).Add<Caption>(std::move(title), kPaper);

  Rect row = Rect::Around({}, kRowSize);
  for (auto& [name, caption, action] : commands) {
    row.y -= kRowSize.y + kGap;
    AddPlate(object, row, -0.1f, kPaper);
    object.AddChild(std::move(name), {row.Center(), -0.2f}).Add<Caption>(std::move(caption), kInk);
    panel.Buttons.push_back({row, std::move(action)});
  }
}

QASimulatedDrop& AddSimulatedDrop(SceneObject& object, const GuiToolbar& toolbar) {
  auto& drop = object.Add<QASimulatedDrop>();
  // Up and off the toolbar first, and then across.
  drop.XDropCurve = {{0, 0}, {0.3f, 0.15f}, {0.9f, 1}};
  drop.YDropCurve = {{0, 0}, {0.5f, 1}};
  for (const GuiItem* item : toolbar.RightItems)
    if (const auto* jelly = dynamic_cast<const JellyItem*>(item)) drop.JellyItems.push_back(jelly);
  return drop;
}

}  // namespace

void BuildQATools(const GUIManager& gui) {
  SceneObject& canvas = SceneObject::Create("QATools");
  canvas.SetLayer(Layer::UI);
  canvas.SetPosition(kDepth * kForward);
  auto& enabler = canvas.Add<QAToolEnabler>();
  auto& fill = canvas.Add<QAFillTools>();
  auto& drop = AddSimulatedDrop(canvas, *gui.Toolbar);

  BuildPanel(canvas, gui.Camera(), {-5.4f, PanelOriginY(), 0}, "This view",
             {{"QAFillRandom", "Fill at random", [&fill] { fill.OnFillAreaRandom(); }},
              {"QAFillSelected", "Fill with selected", [&fill] { fill.OnFillAreaWithSelected(); }},
              {"QAClear", "Clear", QAFillTools::OnClearArea}});
  BuildPanel(canvas, gui.Camera(), {-2.7f, PanelOriginY(), -1}, "Other",
             {{"QAAllItems", "Unlock all items", QAOtherTools::AddAllItemsToInventory},
              {"QACollectGarbage", "Free memory", QAOtherTools::CollectGarbage},
              {"QAToggleDropping", "Drops on / off", [&drop] { drop.ToggleDropping(); }},
              {"QAHide", "Hide", [&enabler] { enabler.DisableTool(); }}});
  AddHiddenChild(canvas, "QALog").Add<LogViewer>();
  AddHiddenChild(canvas, "QAFrameRate").Add<FPSCounter>().startRect.y = Screen::Size().x / 9;  // Below the home button.
}

}  // namespace kelmo
