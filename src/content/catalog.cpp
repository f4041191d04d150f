#include "content/catalog.h"

#include "content/characters/character_templates.h"
#include "content/interface/touch_test_scene.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace kelmo {

void RegisterContent() {
  AddCharacterTemplates();
  Scenes::Add("TouchTest", BuildTouchTestScene);
}

}  // namespace kelmo
