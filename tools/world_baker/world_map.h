#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/io/text_table.h"
#include "framework/persistence/section_io.h"
#include "world/jelly/jelly.h"

namespace kelmo {

class World;

// One realm as its map draws it, laid over what the realm holds by default.
class RealmMap {
 public:
  explicit RealmMap(bool outdoors) : outdoors_(outdoors) {}

  // Joins it to its neighbours as the game would.
  void SetJelly(Vector2i cell, std::optional<Jelly> jelly);
  std::optional<Jelly> JellyAt(Vector2i cell);

  // Answers false if part of it lies in a solid jelly or in another object.
  [[nodiscard]] bool AddObject(const JObjectRecord& object);
  bool HasObject(JObjectType type, Vector2i cell);

  // All that the map has touched.
  const auto& Sections() const { return sections_; }

 private:
  SectionRecord& SectionAt(Vector2i cell);
  std::int64_t& RawAt(Vector2i cell);

  bool outdoors_;
  std::map<std::pair<int, int>, SectionRecord> sections_;
  std::set<std::pair<int, int>> covered_;  // By objects.
};

// A premade world, read from its text. docs/content.md has the notation. Mistakes throw an AssetError.
class WorldMap {
 public:
  WorldMap(const TextTable& map, const TextTable& sharedLegend);
  ~WorldMap();

  // Into the current data folder, with the game's own writers.
  void Save(std::int64_t id);

 private:
  // What one letter of a map stands for.
  struct Symbol {
    std::optional<Jelly> jelly;
    std::optional<JObjectRecord> object;
    std::optional<int> character;
  };

  void ReadLegend(const TextTable::Entry& legend);
  void ReadRealm(const TextTable::Entry& entry, int realmId);
  void ForEachCell(const TextTable::Entry& entry, auto&& visit) const;
  void CheckTwins(const TextTable::Entry& entry, int otherRealmId);
  RealmMap& Realm(int id);

  std::map<char, Symbol> legend_;
  std::unique_ptr<World> world_;
  RealmMap outdoors_{true};
  RealmMap inside_{false};
};

}  // namespace kelmo
