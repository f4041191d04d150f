/*
 * Times frames of a world with its characters running or dancing, and with 150 objects in view.
 * Each benchmark opens world 1, waits for the game scene, arranges its stage and lets frames pass
 * before it hands over to the shared measuring functions. The two object benchmarks share one
 * stage, so that the whole frame and its logic alone can be compared.
 */
#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "characters/collision/collision_system.h"
#include "characters/objects/jobject_hub.h"
#include "measure.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

// The whole frame's logic, with all three running to and fro over steps. Budget: 0.2 ms, and no allocations.
void ThreeCharactersOnTheMove(benchmark::State& state) {
  BenchGame game({.world = 1});
  game.Until("Game");
  BenchGame::LeaveOutBookkeeping();
  for (const float x : {-5.f, -4.f, 4.f, 5.f})
    Jellies::JellyManager().DrawJellyAtPosition(Jelly(JellyType::Red), {x, 0});

  // Counted by the steering itself and carried from the warm-up into the measured frames, so the
  // rhythm of turns and jumps goes on unbroken.
  int frame = 0;
  const auto steer = [&frame] {
    ++frame;
    for (int id = 0; id < JCharacterManager::CHARACTER_COUNT; ++id) {
      JCharacterController& character = *Jellies::CharacterManager().GetCharacterController(id);
      const float ahead = character.Position().x * character.Facing();
      // A character keeps its direction until it is 5 or more ahead of the centre, then turns. At
      // x = 6 and facing 1, ahead is 6 and the move is left; at x = 3 and facing -1, ahead is -3
      // and it goes on to the left.
      const bool right = (character.Facing() > 0) == (ahead < 5);
      const CharacterActionType move = right ? CharacterActionType::MoveRight : CharacterActionType::MoveLeft;
      // In every 200 frames, characters 0, 1 and 2 jump at frames 0, 60 and 120, each in place of
      // that frame's move.
      character.PerformAction({frame % 200 == id * 60 ? CharacterActionType::Jump : move});
    }
  };
  // Until every pool has grown to its size.
  while (frame < 1800) {
    steer();
    game.Frame(Engine::Drawing::None);
  }
  MeasureLogic(state, game, steer);
}
BENCHMARK(ThreeCharactersOnTheMove);

// A dance floor fires its lights anew in every frame, and must not allocate for them.
void ThreeCharactersDancing(benchmark::State& state) {
  BenchGame game({.world = 1});
  game.Until("Game");
  BenchGame::LeaveOutBookkeeping();
  for (int x = -3; x < 3; ++x) Jellies::JellyManager().DrawJellyAtPosition(Jelly(JellyType::Dance), {x, -1});
  game.Frames(120);
  MeasureLogic(state, game);
}
BENCHMARK(ThreeCharactersDancing);

// Every type in turn, shoulder to shoulder, at zoom 2.
void PlaceObjects(Driver& game) {
  constexpr Vector2 kCorner{187, 9};
  game.Until("Game");
  GameCamera::Instance()->SetTargetZoomLevel(GameCamera::zoomedOut);
  // About the middle of the 26 by 15 cells that are filled below.
  GameCamera::Instance()->SetCurrentPosition(kCorner + Vector2(13, 7));
  game.Frames(10);

  const std::vector<const JObjectBlueprint*> blueprints = Jellies::JObjects().GetAllBlueprints();
  // The cell advances on every pass but the type only after a success, so a type that does not fit
  // is tried again one cell further on. Cell 27 is column 1 of row 1, and cell 390 is back at the
  // corner.
  for (int placed = 0, cell = 0; placed < 150; ++cell) {
    const JObjectBlueprint& blueprint = *blueprints[placed % blueprints.size()];
    const Rect footprint = Rect::At(kCorner + Vector2(cell % 26, cell / 26 % 15), blueprint.Size);
    if (Jellies::CollisionSystem().GridObjectHitTestWithinRect(footprint, CollisionLayerMask::AllObjectsMask)) continue;
    Jellies::CurrentRealm().AddNewObjectAt(footprint.Min(), blueprint);
    ++placed;
  }
  game.Frames(150);
}

// Budget: 6 floors.
void HundredAndFiftyObjects(benchmark::State& state) {
  BenchGame game({.world = 1});
  PlaceObjects(game);
  MeasureFrames(state, game);
}
BENCHMARK(HundredAndFiftyObjects);

// Budget: 2 ms.
void HundredAndFiftyObjectsLogic(benchmark::State& state) {
  BenchGame game({.world = 1});
  PlaceObjects(game);
  MeasureLogic(state, game);
}
BENCHMARK(HundredAndFiftyObjectsLogic);

}  // namespace
}  // namespace kelmo
