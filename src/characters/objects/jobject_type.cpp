/*
 * Translates between object types and their names through one table indexed by the enum's value.
 * The table must therefore keep the enum's order, with None at 0, and grow together with
 * kJObjectTypeCount.
 */
#include "characters/objects/jobject_type.h"

#include <algorithm>
#include <array>

namespace kelmo {
namespace {

// clang-format off
constexpr std::array<std::string_view, kJObjectTypeCount + 1> kNames{
    "None", "Apple", "BeanStalk", "Bomb", "Cactus", "Chair", "Clock", "Cloud", "CoffeePot",
    "Diamond", "Eggplant", "Flag", "Lamp", "Propeller", "Rock", "Stub", "Table", "Toilet", "Tree1",
    "Tree2", "Tree3", "Turd", "VerticalGirder", "Fence", "Window", "Trumpet", "Fish", "Door",
    "Flower", "LampUpsideDown", "Mushroom", "Mushroom_Var", "Bed", "Berries_Red", "Berries_Blue",
    "Chimney", "Cloud_Rain", "Cloud_Snow", "Cloud_Thunder", "Donut", "Fridge",
    "Propeller_CameraFacing", "Radio", "Skeleton_Bone", "Skeleton_BoneX", "Skeleton_Skull",
    "SteeringWheel", "SteeringWheel_Boat", "Stove", "TreasureChest", "HighGrass", "TulipInVase",
    "TV", "Wheel", "Window_Round", "Fish_Big", "GirderConnector", "Sofa", "Balloon", "Shrubbery",
    "Rainbow", "DiscoBall", "SignPost", "TreeBranch", "Fireworks", "HeartFruit", "MovingObject",
    "Ladder", "Bunting", "Postbox",
};
// clang-format on

}  // namespace

std::string ToString(JObjectType type) {
  const int value = static_cast<int>(type);
  // The last real type is still inside the table, which has one entry more than the count. So 69
  // gives "Postbox", while 70 and negative values come back as digits.
  if (value < 0 || value > kJObjectTypeCount) return std::to_string(value);
  return std::string(kNames[static_cast<std::size_t>(value)]);
}

std::optional<JObjectType> JObjectTypeFromName(std::string_view name) {
  // The match is exact, including case. The position found is the value: "Ladder" is at 67. The
  // name "None" does give a type, unlike an unknown name.
  const auto found = std::ranges::find(kNames, name);
  if (found == kNames.end()) return std::nullopt;
  return static_cast<JObjectType>(found - kNames.begin());
}

}  // namespace kelmo
