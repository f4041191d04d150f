#include "content/interface/game_interface.h"
#include "content/interface/game_layout.h"
#include "content/interface/round_button.h"
#include "engine/graphics/texture.h"
#include "engine/models/models.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "interface/inventory/inventory.h"
#include "interface/inventory/inventory_list.h"
#include "interface/inventory/inventory_tabs.h"
#include "interface/inventory/inventory_toggle_item.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kStripWidth = 1.3f;
constexpr float kTabWidth = 1;
constexpr float kPanelDepth = 4;

// A tab and its list share a tint, which shows that they belong together.
constexpr std::array<Color, kInventoryCategoryNames.size()> kTints = {Rgb(0xFFEFC2), Rgb(0xFFDCC8), Rgb(0xDDF3C8),
                                                                      Rgb(0xD3E6FB), Rgb(0xFFDDEC), Rgb(0xE6DAF8)};

// An item takes a whole share of the column from the top of the screen down to the toolbar, so that a list at rest
// never leaves one half under the toolbar. The share is at least this, which holds the slot's disc and a gap.
constexpr float kSmallestItemPitch = 1.28f;

float ItemPitch() {
  const float column = GUICamera::Instance()->GetFrustum().height - Jellies::GuiManager().Toolbar->RightBounds().height;
  return column / std::max(std::floor(column / kSmallestItemPitch), 1.f);
}

template <class Item>
InventoryItem& BuildItem(SceneObject& object) {
  // Items are turned half about y, so this puts the slot behind what it holds.
  constexpr float kSlotDepth = -0.7f;
  auto slot = std::make_shared<Mesh>();
  slot->Append(*Models::CardMesh("interface/toolbar", "Slot"), kSlotDepth * kForward);
  const float pitch = ItemPitch();
  slot->SetLocalBounds(Bounds::Around(kSlotDepth * kForward, Vector3(pitch, pitch, 0)));
  object.Add<MeshRenderer>(std::move(slot), Models::SharedMaterial("interface/toolbar"));
  return object.Add<Item>();
}

InventoryList& BuildList(SceneObject& object, InventoryCategory category, const Color& tint) {
  auto& list = object.Add<InventoryList>();
  auto strip = std::make_shared<Mesh>();
  strip->AddQuad(Rect::Around({}, {kStripWidth, 1}), {0.01f, 0, 0.98f, 1});
  list.Background =
      &object.AddChild("Background")
           .Add<MeshRenderer>(std::move(strip), Material::Card(Models::LoadTexture("interface/list_strip"), tint));
  list.ListTransform = &object.AddChild("Items");

  const bool holdsJellies = category == InventoryCategory::Kelmo || category == InventoryCategory::PatternedKelmo;
  list.ItemTemplate = {"InventoryItem", holdsJellies ? BuildItem<InventoryJellyItem> : BuildItem<InventoryObjectItem>};
  return list;
}

InventoryTab& BuildTab(SceneObject& object, std::string_view icon, const Color& tint) {
  SceneObject& model = Models::Build("interface/inventory_tab", &object);
  model.SetLocalEuler({0, 180, 0});  // Undoes the column's turn.
  model.ForEachInChildren<MeshRenderer>([&](MeshRenderer& card) { card.OwnMaterial().SetColor(tint); });

  auto& tab = object.Add<InventoryTab>();
  tab.Shadow = &model.Part("Shadow");
  tab.StretchingBackground = &model.Part("StretchingBackground");
  tab.Bottom = &model.Part("Bottom");
  tab.Icon = &AddCard(model, "interface/tab_icons", icon, {-0.54f * kTabWidth, 0, -0.03f});
  // A child who cannot read needs to see the icons that are dimmed, too.
  AddCard(tab.Icon->Object(), "interface/tab_icons", icon, 0.01f * kForward).OwnMaterial().SetFloat("_Alpha", 0.65f);
  return tab;
}

Inventory& BuildPanel(SceneObject& object) {
  auto& inventory = object.Add<Inventory>();
  inventory.ActiveX = GameLayout::kHalfWidth - kStripWidth / 2;
  inventory.InactiveX = GameLayout::kHalfWidth + kStripWidth / 2 + kTabWidth + 0.2f;
  object.SetPosition({inventory.InactiveX, 0, kPanelDepth});
  inventory.ActiveMarker = &AddCard(object, "interface/toolbar", "Ring").Object();
  inventory.ActiveMarker->SetActive(false);

  SceneObject& column = object.AddChild("Tabs", {-kStripWidth / 2, 0, 0.6f});
  column.SetLocalEuler({0, 180, 0});
  inventory.InventoryTabs = &column.Add<InventoryTabs>();
  for (size_t index = 0; index < kTints.size(); ++index) {
    const std::string name(kInventoryCategoryNames[index]);
    InventoryTab& tab = BuildTab(column.AddChild("InventoryTab"), name, kTints[index]);
    tab.List = &BuildList(object.AddChild(name + "List"), static_cast<InventoryCategory>(index), kTints[index]);
    inventory.InventoryTabs->Tabs[index] = &tab;
  }
  return inventory;
}

InventoryToggleItem& BuildToggle(SceneObject& object) {
  SceneObject& model = Models::Build("interface/inventory_toggle", &object);
  model.SetLocalPosition(-0.03f * kUp);
  auto& toggle = object.Add<InventoryToggleItem>();
  toggle.PlusTransform = &model.Part("Plus");
  toggle.FlipButtonTransform = &model.Part("FlipButton");
  toggle.FlipButtonTransform->SetLocalEuler({0, 180, 0});
  toggle.SelectionMissingIcon = &model.Part("ToyBox");
  toggle.BackgroundPlate_Object = &model.Part("ObjectPlate");
  toggle.BackgroundPlate_Block = &model.Part("BlockPlate");
  toggle.JellyItem = &model.AddChild("JellyIcon").Add<InventoryJellyItem>();
  toggle.ObjectItem = &model.AddChild("ObjectIcon").Add<InventoryObjectItem>();
  return toggle;
}

}  // namespace

void BuildInventory(SceneObject& screen, GuiToolbar& toolbar) {
  toolbar.InventoryToggle = &BuildToggle(AddToolbarSlot(toolbar, "InventoryToggle", ToolbarPlate::Middle));
  toolbar.RightItems.push_back(toolbar.InventoryToggle);
  toolbar.Inventory = &BuildPanel(screen.AddChild("Inventory"));
}

}  // namespace kelmo
