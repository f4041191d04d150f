/*
 * Turns tables/objects.txt into blueprints and looks them up by object type. The first call of
 * ObjectBlueprint reads the whole table; later calls only search the finished map. Each blueprint
 * carries a template that builds its view from the table entry later on, so the table is kept
 * along with the blueprints. The popup for doors is built here too, from a model of its own.
 */
#include "content/objects/object_blueprints.h"

#include <map>

#include "characters/objects/kinds/door_popup.h"
#include "content/objects/object_views.h"
#include "engine/io/files.h"
#include "engine/io/text_table.h"
#include "engine/models/models.h"

namespace kelmo {
namespace {

constexpr std::string_view kCategoryNames[] = {"Kelmo", "HomeBuilding", "Nature", "Tech", "Misc"};
constexpr std::string_view kColliderNames[] = {"None", "Blocking", "Collectible", "Climbable"};

template <class Enum>
Enum ChoiceOrNone(const TextTable::Entry& entry, std::string_view key, std::span<const std::string_view> names) {
  // A missing key means None; a key that is present is read as one of the names.
  const TextTable::Field* field = entry.Find(key);
  return field ? field->Choice<Enum>(names) : Enum::None;
}

JObjectViewTemplate ReadViewTemplate(const TextTable::Entry& entry, Vector2 footprint) {
  JObjectViewTemplate look;
  // Holds the entry by reference and the footprint by value, so the entry must not move or go away
  // while the template is in use.
  look.View = {entry.Name(), [&entry, footprint](SceneObject& object) -> JObjectView& {
                 return BuildObjectView(object, entry, footprint);
               }};
  const TextTable::Field* box = entry.Find("box");
  look.BoxSize = box ? box->ToVector2() : footprint;
  // The third number is optional: "2 1 0.75" centres the box at 0.75, while "2 1" centres it at
  // half its height, 0.5, so that its bottom is at zero.
  look.BoxCenterY = box && box->Size() > 2 ? box->Float(2) : look.BoxSize.y / 2;
  if (const TextTable::Field* board = entry.Find("board")) {
    look.BoardSize = board->ToVector2();
    look.MovementCurve = entry["curve"].ToCurve();
  }
  return look;
}

JObjectBlueprint ReadBlueprint(const TextTable::Entry& entry, JObjectType type) {
  // The list includes keys that only the view reads, such as fuse-sound, so a new key for a view
  // has to be added here too.
  entry.AllowOnly({"category",   "size",       "box",          "collider",  "top",         "bottom",        "left",
                   "right",      "background", "double-realm", "view",      "axis",        "curve",         "board",
                   "fuse-sound", "blow",       "toggle",       "particles", "clip-sounds", "clip-particles"});
  JObjectBlueprint blueprint;
  blueprint.Type = type;
  blueprint.Name = entry.Name();
  if (const TextTable::Field* size = entry.Find("size")) blueprint.Size = size->ToVector2();
  // Needs the size set above, which is both the footprint and the fallback for the box.
  blueprint.ViewTemplate = ReadViewTemplate(entry, blueprint.Size);
  blueprint.BackgroundObject = entry.Bool("background");
  blueprint.DoubleRealmObject = entry.Bool("double-realm");
  blueprint.InventoryCategory = entry["category"].Choice<InventoryCategory>(kCategoryNames);
  blueprint.ColliderBehaviour = ChoiceOrNone<JObjectBlueprint::CollisionBehaviour>(entry, "collider", kColliderNames);
  blueprint.TopBehaviour = ChoiceOrNone<JellyBehaviour>(entry, "top", kJellyBehaviourNames);
  blueprint.BottomBehaviour = ChoiceOrNone<JellyBehaviour>(entry, "bottom", kJellyBehaviourNames);
  blueprint.LeftBehaviour = ChoiceOrNone<JellyBehaviour>(entry, "left", kJellyBehaviourNames);
  blueprint.RightBehaviour = ChoiceOrNone<JellyBehaviour>(entry, "right", kJellyBehaviourNames);
  return blueprint;
}

std::map<JObjectType, JObjectBlueprint> ReadBlueprints(const TextTable& table) {
  std::map<JObjectType, JObjectBlueprint> blueprints;
  for (const TextTable::Entry& entry : table.Entries()) {
    const std::optional<JObjectType> type = JObjectTypeFromName(entry.Name());
    if (!type) entry.Fail("is not a type of object");
    blueprints.emplace(*type, ReadBlueprint(entry, *type));
  }
  return blueprints;
}

}  // namespace

const JObjectBlueprint& ObjectBlueprint(JObjectType type) {
  // The view templates go on reading the table.
  static const TextTable table = TextTable::Load("tables/objects.txt");
  // If reading throws, the static stays unset and the next call tries again. Once built, the map
  // does not change, so the references handed out stay valid.
  static const auto blueprints = ReadBlueprints(table);
  const auto found = blueprints.find(type);
  if (found == blueprints.end()) throw AssetError("tables/objects.txt has no entry [" + ToString(type) + "].");
  return found->second;
}

DoorPopup& BuildDoorPopup(SceneObject& object) {
  object.SetLayer(Layer::UI);
  Models::BuildInto("interface/door_popup", object);
  auto& popup = object.Add<DoorPopup>();
  popup.outline = &object.Part("Outline");
  popup.outlineActive = &object.Part("OutlineActive");
  return popup;
}

}  // namespace kelmo
