#include "content/game/tutorial_drags.h"

#include "engine/io/text_table.h"
#include "engine/scene/scene_object.h"
#include "framework/values/grid_utils.h"

namespace kelmo {

std::vector<JellyDrag> LoadTutorialDrags(const SceneObject& toolbar) {
  const TextTable table = TextTable::Load("tables/tutorial.txt");
  std::vector<JellyDrag> drags;
  for (const TextTable::Field& line : table["Drags"].Fields()) {
    const JellyItem* item = toolbar.Part(line.Key() + "Slot").Get<JellyItem>();
    if (!item) line.Fail("that is not one of the toolbar's jellies");
    drags.push_back({.JellyItem = item,
                     .EndWorldPosition = GridUtils::PositionToCenterGridPosition(line.ToVector2()),
                     .Duration = line.Float(3),
                     .Delay = line.Float(2),
                     .XCurve = table["Way"]["x"].ToCurve(),
                     .YCurve = table["Way"]["y"].ToCurve()});
  }
  return drags;
}

}  // namespace kelmo
