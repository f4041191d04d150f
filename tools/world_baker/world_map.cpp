/*
 * Turns a text map and its legends into the sections of two realms and saves them with the world.
 * Letters become symbols first, then each realm's rows are walked twice, once for jellies and once
 * for objects and characters, and doors are checked against the other realm last. Both realms
 * fetch cells through sections that start out with default content and are made on first use, so
 * even a lookup can add a section to what gets saved.
 */
#include "world_map.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/character/jcharacter_manager.h"
#include "content/objects/object_blueprints.h"
#include "framework/persistence/data_manager.h"
#include "world/jelly/jelly_connector.h"
#include "world/model/section_default.h"
#include "world/model/section_manager.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// The order counts here and in the zoom names, as Choice turns a word into its place in the list.
constexpr std::string_view kCharacterNames[] = {"Pimbo", "Mirlo", "Qwill"};
constexpr std::string_view kZoomNames[] = {"close", "medium"};

}  // namespace

// Works on copies of the neighbours: the old jelly is unjoined from them before the new one is
// joined, then the cell and its neighbours are all written back. Without the last step the
// neighbours would keep their former connections.
void RealmMap::SetJelly(Vector2i cell, std::optional<Jelly> jelly) {
  const auto beside = [cell](size_t i) {
    return cell + JellyConnectionExtensions::OffsetFromConnection(Jelly::AllConnections[i]);
  };
  JellyNeighbours neighbours;
  for (size_t i = 0; i < neighbours.size(); ++i) neighbours[i] = JellyAt(beside(i));

  if (std::optional<Jelly> old = JellyAt(cell)) UpdateConnections(old, neighbours, /*remove=*/true);
  if (jelly) UpdateConnections(jelly, neighbours, /*remove=*/false);

  RawAt(cell) = jelly.value_or(Jelly()).DataAsInt64();
  for (size_t i = 0; i < neighbours.size(); ++i) RawAt(beside(i)) = neighbours[i].value_or(Jelly()).DataAsInt64();
}

std::optional<Jelly> RealmMap::JellyAt(Vector2i cell) {
  const std::int64_t raw = RawAt(cell);
  return raw == 0 ? std::nullopt : std::optional(Jelly(raw));
}

// Walks the object's cells row by row: with a width of 2, i = 3 is the offset (1, 1). Water on its
// own leaves room, but a compound of water and something else does not. The object is stored only
// in the section of its gridPosition, even if it reaches into the next, and HasObject relies on
// that.
bool RealmMap::AddObject(const JObjectRecord& object) {
  const Vector2i size(ObjectBlueprint(object.type).Size);
  for (int i = 0; i < size.Area(); ++i) {
    const Vector2i cell = object.gridPosition + Vector2i(i % size.X, i / size.X);
    const std::optional<Jelly> jelly = JellyAt(cell);
    if (jelly && jelly->CompoundType != CompoundType(JellyType::Water)) return false;
    if (!covered_.emplace(cell.X, cell.Y).second) return false;
  }
  SectionAt(object.gridPosition).objects.push_back(object);
  return true;
}

bool RealmMap::HasObject(JObjectType type, Vector2i cell) {
  return std::ranges::any_of(SectionAt(cell).objects, [&](const JObjectRecord& object) {
    return object.type == type && object.gridPosition == cell;
  });
}

SectionRecord& RealmMap::SectionAt(Vector2i cell) {
  const Vector2i columnRow = SectionManager::ColumnRowAtPosition(cell.ToVector2());
  const auto [found, isNew] = sections_.try_emplace({columnRow.X, columnRow.Y});
  if (isNew) found->second = DefaultSection(outdoors_, columnRow);
  return found->second;
}

// The index counts from the section's own corner, row by row: a cell 3 across and 2 down is at 2 *
// kSectionSize.X + 3.
std::int64_t& RealmMap::RawAt(Vector2i cell) {
  SectionRecord& section = SectionAt(cell);
  const int x = cell.X - section.columnRow.X * kSectionSize.X;
  const int y = cell.Y - section.columnRow.Y * kSectionSize.Y;
  return section.cells[y * kSectionSize.X + x];
}

// The order matters: characters are turned towards the saved position, rows need both legends, and
// twins can be checked only once both realms are filled.
WorldMap::WorldMap(const TextTable& map, const TextTable& sharedLegend) : world_(std::make_unique<World>()) {
  map[""].AllowOnly({"camera", "zoom"});
  world_->SavedPosition = map[""]["camera"].ToVector2();
  world_->SavedZoomLevelType = map[""]["zoom"].Choice<ZoomLevelType>(kZoomNames);

  ReadLegend(sharedLegend["legend"]);
  ReadLegend(map["legend"]);
  ReadRealm(map["outdoors"], World::OutdoorRealmId);
  ReadRealm(map["inside"], World::InsideRealmId);
  CheckTwins(map["outdoors"], World::InsideRealmId);
  CheckTwins(map["inside"], World::OutdoorRealmId);
}

// Defined here because the header only declares World, and unique_ptr needs the whole type to
// delete it.
WorldMap::~WorldMap() = default;

void WorldMap::Save(std::int64_t id) {
  world_->CreatedTimestamp = id;
  bool saved = DataManager::SaveWorld(*world_);
  for (const int realmId : {World::OutdoorRealmId, World::InsideRealmId}) {
    for (const auto& [place, section] : Realm(realmId).Sections())
      saved &= DataManager::SaveSection(id, realmId, section);
  }
  // A failed write does not stop the others; it is reported once, after all have been tried.
  if (!saved) throw std::runtime_error("The world could not be written.");
}

void WorldMap::ReadLegend(const TextTable::Entry& legend) {
  for (const TextTable::Field& line : legend.Fields()) {
    Symbol symbol;
    CompoundType kinds;
    for (size_t i = 0; i < line.Size(); ++i) {
      const std::string& word = line.Text(i);
      // An object's name is tried first, and "on" counts only after one. Whatever is left must be
      // a jelly type, and several on one line fill the slots of one compound.
      if (const auto type = JObjectTypeFromName(word))
        symbol.object = JObjectRecord{.type = *type};
      else if (word == "on" && symbol.object)
        symbol.object->toggleOn = true;
      else if (std::ranges::count(kCharacterNames, word) > 0)
        symbol.character = line.Choice<int>(kCharacterNames, i);
      else
        kinds.Set(kinds.FilledCount(), line.Choice<JellyType>(kJellyTypeNames, i));
    }
    if (kinds != CompoundType::None) symbol.jelly = Jelly(kinds);
    // emplace keeps the first entry, so a map cannot redefine a letter of the shared legend.
    if (line.Key().size() != 1 || !legend_.emplace(line.Key().front(), symbol).second)
      line.Fail("a symbol is one letter that is not taken yet");
  }
}

// A row's key is its y, and its text runs right from "left": with left = -2, the row 5 with the
// text "ab" puts a at (-2, 5) and b at (-1, 5).
void WorldMap::ForEachCell(const TextTable::Entry& entry, auto&& visit) const {
  const int left = entry["left"].Int();
  for (const TextTable::Field& row : entry.Fields()) {
    if (row.Key() == "left") continue;
    for (Vector2i cell(left, RoundToInt(row.ParseFloat(row.Key()))); const char letter : row.Text()) {
      const auto symbol = legend_.find(letter);
      if (symbol == legend_.end()) row.Fail(fmt::format("'{}' is not in the legend", letter));
      visit(symbol->second, cell, row);
      ++cell.X;
    }
  }
}

// Objects come second, as they must fit between the jellies.
void WorldMap::ReadRealm(const TextTable::Entry& entry, int realmId) {
  RealmMap& realm = Realm(realmId);
  // A letter without a jelly empties its cell, default content included; cells that no row reaches
  // keep theirs.
  ForEachCell(entry, [&](const Symbol& symbol, Vector2i cell, const auto&) { realm.SetJelly(cell, symbol.jelly); });
  // The symbol is taken by value, since each placing writes its own gridPosition and the legend's
  // entry must stay as it was.
  ForEachCell(entry, [&](Symbol symbol, Vector2i cell, const TextTable::Field& row) {
    if (symbol.object) {
      symbol.object->gridPosition = cell;
      if (!realm.AddObject(*symbol.object)) row.Fail(fmt::format("the object at x = {} has no room", cell.X));
    }
    if (symbol.character) {
      JCharacter& character = *world_->CharacterManager().GetCharacter(*symbol.character);
      // Half a cell to the right is the middle: a letter at x = 3 puts the character at 3.5. If
      // its letter occurs again, the later place wins.
      character.Position = cell.ToVector2() + Vector2(0.5f, 0);
      character.HorizontalDirection = Sign(world_->SavedPosition.x - character.Position.x);
      character.CurrentRealm = realmId;
    }
  });
}

// Looks for an object of the same type at the same cell. It checks one direction only, so the
// constructor calls it for both realms.
void WorldMap::CheckTwins(const TextTable::Entry& entry, int otherRealmId) {
  ForEachCell(entry, [&](const Symbol& symbol, Vector2i cell, const TextTable::Field& row) {
    if (!symbol.object || !ObjectBlueprint(symbol.object->type).DoubleRealmObject) return;
    if (!Realm(otherRealmId).HasObject(symbol.object->type, cell))
      row.Fail(fmt::format("the door at x = {} has no twin in the other realm", cell.X));
  });
}

RealmMap& WorldMap::Realm(int id) { return id == World::OutdoorRealmId ? outdoors_ : inside_; }

}  // namespace kelmo
