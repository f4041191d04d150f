/*
 * Fills the camera's view with jellies or objects, or empties it. Both fills hand a placing
 * function to FillView, a routine that walks a grid over the view and pauses between bursts.
 * Clearing runs in one go instead: a visitor first collects what the collision system finds in
 * view, and the removal follows once that walk is over.
 */
#include "framework/qa/qa_fill_tools.h"

#include "characters/collision/collision_system.h"
#include "characters/collision/lent_jelly.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_blueprint.h"
#include "characters/objects/jobject_hub.h"
#include "framework/values/grid_utils.h"
#include "interface/gui/gui_manager.h"
#include "interface/gui/toolbar/gui_toolbar.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"

namespace kelmo {
namespace {

constexpr float kSecondsBetweenBursts = 0.1f;
constexpr Vector2 kOneCell(kGridSize);

void Drop(CompoundType type, Vector2 cell) {
  Jellies::JellyManager().DropJellyAtPosition(Jelly(type), cell, JellyAnimationFlag::NONE, true);
}

// Notes its victims first: removing them would change the lists that are being walked.
class DestroyerOfWorlds final : public CollisionSystem::IColliderVisitor {
 public:
  void Visit(ICollider& collider) override {
    // The lent jelly is let go at the end of this statement; only its position is kept for the
    // removal.
    if (const LentJelly jelly = TakeLentJelly(collider)) cells_.push_back(jelly->Position());
    // Shared ownership keeps the object alive until DestroyVictims reaches it.
    if (auto* object = collider.OwnerAs<JellyObject>()) objects_.push_back(object->shared_from_this());
  }

  void DestroyVictims(Realm& realm) const {
    for (const auto& object : objects_) realm.DeleteObject(*object, kDeleteQuietly);
    for (const Vector2& cell : cells_)
      realm.JellyManager().RemoveJellyAtPosition(cell, JellyAnimationFlag::NONE, false);
  }

 private:
  std::vector<std::shared_ptr<JellyObject>> objects_;
  std::vector<Vector2> cells_;
};

}  // namespace

void QAFillTools::OnFillAreaRandom() {
  StartRoutine(FillView(kOneCell, [](Vector2 cell) { Drop(CompoundType(JellyTypeExtensions::Random()), cell); }));
}

void QAFillTools::OnFillAreaWithSelected() {
  const GuiToolbar& toolbar = *Jellies::GuiManager().Toolbar;
  // A selected jelly type takes precedence over an object, and with neither selected nothing
  // happens.
  if (const CompoundType type = toolbar.GetSelectedCompoundType(); type != CompoundType::None) {
    StartRoutine(FillView(kOneCell, [type](Vector2 cell) { Drop(type, cell); }));
  } else if (const JObjectType object = toolbar.GetSelectedObjectType(); object != JObjectType::None) {
    const JObjectBlueprint* blueprint = Jellies::JObjects().BlueprintForType(object);
    // Stepping by the object's size sets the copies side by side: one of 2 by 3 cells is placed
    // every 2 columns and every 3 rows. The routine keeps the blueprint pointer, so the blueprint
    // must outlive it.
    StartRoutine(FillView(blueprint->Size,
                          [blueprint](Vector2 cell) { Jellies::CurrentRealm().AddNewObjectAt(cell, *blueprint); }));
  }
}

void QAFillTools::OnClearArea() {
  DestroyerOfWorlds destroyerOfWorlds;
  Jellies::CollisionSystem().VisitCollidersWithinRect(GameCamera::Instance()->GetFrustum(),
                                                      CollisionLayerMask::ObjectsAndJelliesMask, destroyerOfWorlds);
  destroyerOfWorlds.DestroyVictims(Jellies::CurrentRealm());
}

// Parameters are taken by value because the routine goes on after its caller has returned. Each
// side of the pitch must come to at least one whole cell, or the loops would not advance.
Routine QAFillTools::FillView(Vector2 pitch, std::function<void(Vector2 cell)> place) {
  // Read once, so moving the camera during a fill does not shift the area.
  const Rect view = GameCamera::Instance()->GetFrustum();
  const Vector2i min(view.Min());
  const Vector2i max(view.Max());
  const Vector2i step(pitch);
  int placed = 0;
  for (int y = min.Y; y <= max.Y; y += step.Y) {
    for (int x = min.X; x <= max.X; x += step.X) {
      const Vector2 cell(x, y);
      if (CollisionSystem::IsBoundsWithinWorldBounds(Rect::At(cell, pitch))) place(cell);
      // Counts grid steps, including those skipped outside the world. At 10 steps per 0.1 seconds,
      // a view of 20 by 15 cells has 300 steps and takes about 3 seconds.
      if (++placed % MAX_PLACEMENTS_PER_UPDATE == 0) co_await Seconds(kSecondsBetweenBursts);
    }
  }
}

}  // namespace kelmo
