/*
 * Registers templates, music, growth resources and scenes with the engine. Each scene is a name
 * with the function that builds it, and Game has a second one to prepare it. The functions are
 * passed here, not called, so the names must match those that scenes are asked for by.
 */
#include "content/catalog.h"

#include "content/characters/character_templates.h"
#include "content/diagnostics/engine_test_scene.h"
#include "content/game/game_scene.h"
#include "content/growth/growth_content.h"
#include "content/interface/touch_test_scene.h"
#include "content/looks/looks.h"
#include "content/menus/menu_scenes.h"
#include "content/music/music.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace kelmo {

void RegisterContent() {
  AddCharacterTemplates();
  AddSkyTemplates();
  RegisterMusic();
  AddGrowthResources();
  Scenes::Add("Intro", BuildIntroScene);
  Scenes::Add("WorldSelect", BuildWorldSelectScene);
  Scenes::Add("Loading", BuildLoadingScene);
  Scenes::Add("Game", BuildGameScene, PrepareGameScene);
  Scenes::Add("Webviewer", BuildWebviewerScene);
  Scenes::Add("TouchTest", BuildTouchTestScene);
  Scenes::Add("EngineTest", BuildEngineTestScene);
}

}  // namespace kelmo
