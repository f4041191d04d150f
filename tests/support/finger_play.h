#pragma once

#include "framework/persistence/data_manager.h"
#include "framework/persistence/section_io.h"
#include "interface/inventory/inventory_manager.h"
#include "support/play.h"
#include "world/camera/game_camera.h"
#include "world/jelly/jelly.h"

namespace kelmo {

// A new world that is played by touch alone, and judged by its saved files. The view runs from x = -7 to 7 and from
// the grass up to y = 5; the characters stand on the grass at x = -2, 0 and 2.
class FingerPlay : public Play {
 protected:
  using enum JellyType;
  using Cells = std::map<std::pair<int, int>, CompoundType>;

  void SetUp() override {
    OpenWorld();
    GameCamera::Instance()->SetCurrentPosition({0, 2});
  }
  void TearDown() override { EXPECT_THAT(State().log, testing::IsEmpty()); }

  // Opens the world again for a player who owns these.
  void Own(std::vector<JellyType> kinds, std::vector<JObjectType> objects = {},
           std::vector<CompoundType> patterns = {}) {
    Close();
    InventoryManager owned{std::move(kinds), std::move(objects)};
    for (const CompoundType pattern : patterns) owned.PatternJellies.Add(pattern.RawValue(), pattern);
    ASSERT_TRUE(DataManager::SaveInventory(owned));
    OpenWorld();
  }

  // These three wait for what is moving to land, and then save by pausing.

  // Every cell near the start that differs from the untouched world. A hole in the ground is None.
  Cells Built() {
    Cells cells;
    ForEachSavedSection([&](const SectionRecord& section) {
      const CompoundType untouched(section.columnRow.Y < 0 ? Grass : None);
      for (int index = 0; index < kSectionSize.Area(); ++index) {
        const Vector2i cell =
            section.columnRow * kSectionSize + Vector2i(index % kSectionSize.X, index / kSectionSize.X);
        const CompoundType type = Jelly(section.cells[index]).CompoundType;
        if (type != untouched) cells[{cell.X, cell.Y}] = type;
      }
    });
    return cells;
  }

  std::vector<JObjectRecord> Placed() {
    std::vector<JObjectRecord> objects;
    ForEachSavedSection([&](const SectionRecord& section) {
      objects.insert(objects.end(), section.objects.begin(), section.objects.end());
    });
    return objects;
  }

  std::unique_ptr<InventoryManager> Owned() {
    Save();
    return DataManager::LoadInventory();
  }

  static Cells Of(JellyType kind, std::initializer_list<std::pair<int, int>> places) {
    Cells cells;
    for (const auto& place : places) cells[place] = CompoundType(kind);
    return cells;
  }

  bool Heard(std::string_view sound) { return std::ranges::count(State().sounds, sound) > 0; }

 private:
  void Save() { Do("wait 0.7; pause; resume; frames 2"); }

  void ForEachSavedSection(auto&& visit) {
    Save();
    for (const Vector2i columnRow : {Vector2i(-1, -1), {0, -1}, {-1, 0}, {0, 0}})
      if (const auto section = DataManager::LoadSection(1, 1, columnRow).record) visit(*section);
  }
};

inline void PrintTo(CompoundType type, std::ostream* out) { *out << type.ToString(); }

}  // namespace kelmo
