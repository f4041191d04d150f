#include "content/catalog.h"

#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace kelmo {

void RegisterContent() {}

}  // namespace kelmo
