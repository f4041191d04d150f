#pragma once

#include <string>

#include "engine/io/text_table.h"

namespace kelmo {

class JObjectView;
class SceneObject;

// What an object's model and clips are called: "objects/steering_wheel_boat" for SteeringWheel_Boat.
std::string ObjectAssetName(std::string_view typeName);

// Makes the view of the object that an entry of tables/objects.txt describes.
JObjectView& BuildObjectView(SceneObject& object, const TextTable::Entry& entry, Vector2 footprint);

}  // namespace kelmo
