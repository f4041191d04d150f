#pragma once

#include "characters/objects/jobject_blueprint.h"

namespace kelmo {

class DoorPopup;

// As tables/objects.txt describes it. It lasts as long as the process. Throws AssetError.
const JObjectBlueprint& ObjectBlueprint(JObjectType type);

DoorPopup& BuildDoorPopup(SceneObject& object);

}  // namespace kelmo
