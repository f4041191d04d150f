// The part of JellyManager that lifts jellies out of the grid and lands them in it again.

#include <algorithm>

#include "engine/scene/time.h"
#include "framework/pools/object_pool.h"
#include "framework/settings/settings_hub.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/effects/jelly_eye.h"
#include "world/groups/jelly_group_controller.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/lifted_work.h"
#include "world/model/realm.h"
#include "world/model/section_manager.h"
#include "world/rendering/mesh_hub.h"

namespace kelmo {
namespace {

// Eases the group from where it is to the target and back to its normal scale. It holds the group
// by shared pointer, as it runs over many frames, and draws the group itself on each pass.
Routine Snap(std::shared_ptr<JellyGroupController> group, Vector2 target) {
  constexpr float kSecondsPerCell = 0.4f;
  // The group manager still draws the group in the frame of the release.
  co_await NextFrame();
  const Vector2 start = group->Position();
  // One cell takes 0.4 s, three cells would take 1.2 s but are held to 0.5 s, and a quarter of a
  // cell is raised to 0.2 s. The lower bound also keeps the division by the duration valid when
  // the group is already at the target.
  const float duration = std::clamp(glm::distance(start, target) * kSecondsPerCell, 0.2f, 0.5f);
  const float startTime = Time::Now();
  for (float progress = 0;;) {
    const float eased = Jellies::Meshes().JellySnapCurve.Evaluate(progress);
    group->SetPositionImmediate(Lerp(start, target, eased));
    // Starts from the current scale each time, not from the first one, so the steps add up: at an
    // eased value of 0.5, a scale of 1.2 becomes 1.1 and then 1.05.
    group->Scale = Lerp(group->Scale, 1.f, eased);
    progress = (Time::Now() - startTime) / duration;
    // Ends without setting the final position, as the landing puts the group exactly on the
    // target.
    if (progress >= 1) break;
    group->Render();
    co_await NextFrame();
  }
}

void DropMembers(JellyManager& jellies, const JellyGroupController& group, JellyAnimationFlag animationFlag,
                 bool playConnectSound) {
  // Gathered over the whole group so that each sound plays at most once per landing: three merges
  // among five members give one JellyMerge.
  bool connected = false;
  bool merged = false;
  bool transformed = false;
  for (const JellyController* member : group.JellyControllers()) {
    // Members land one after another, so a later one joins those already in the grid. Each goes to
    // its own position, which must be on the grid by now.
    const auto result = jellies.DropJellyAtPosition(member->Jelly, member->Position(), animationFlag, true);
    connected |= result.connectionResult.didConnect;
    merged |= result.didMerge;
    transformed |= result.transformedToObject;
  }

  const JelliesAudioHubGame& sounds = Jellies::Sounds();
  Jellies::Audio().PlayEffect(sounds.JellyPlace);
  if (merged) Jellies::Audio().PlayEffect(sounds.JellyMerge);
  if (transformed) Jellies::Audio().PlayEffect(sounds.JellyTransformToObject);
  if (connected && playConnectSound) Jellies::Audio().PlayEffect(sounds.JellyConnect);
}

// Takes the group by value, which keeps it alive until the routine ends. The manager is a plain
// pointer and must outlive the routine.
Routine AnimateIntoDrop(JellyManager* jellies, std::shared_ptr<JellyGroupController> group, Vector2 target,
                        JellyAnimationFlag animationFlag, bool animateSnap, bool playConnectSound) {
  group->PrepareDrop();
  // Can be called twice, by Interrupted during the flight and again after the snap. The check on
  // Count makes the second call do nothing, which relies on Deinit leaving the group empty.
  const auto land = [=] {
    if (group->Count() == 0) return;
    // Must come before DropMembers, which reads the members' positions to choose their cells.
    group->SetPositionImmediate(target);
    DropMembers(*jellies, *group, animationFlag, playConnectSound);
    group->Deinit();
  };
  // A jelly in the air is in no section, so it lands early for a save that may be the last.
  const Tracked inTheAir;
  // The subscription is tied to inTheAir, a local of this routine, so it must stay in scope until
  // the landing is done.
  Jellies::Instance()->Interrupted.Subscribe(inTheAir, land);
  if (animateSnap) co_await Snap(group, target);
  land();
}

// Until they land, saves keep the jellies where they were.
Lift LiftOutOf(const Realm& realm, std::vector<std::pair<Vector2i, Jelly>> jellies) {
  // Nothing left the grid, as when only a copy was taken, so there is nothing for saves to keep.
  if (jellies.empty()) return nullptr;
  auto lift = std::make_shared<const LiftedWork>(LiftedWork{.jellies = std::move(jellies)});
  realm.SectionManager().KeepWhileLifted(lift);
  return lift;
}

}  // namespace

void JellyManager::DropJellyGroupControllerAtPosition(JellyGroupController& group, Vector2 position,
                                                      JellyAnimationFlag animationFlag, bool animateSnap,
                                                      bool playConnectSound) {
  // The routine outlasts this call, so it shares ownership of the group, which must already be
  // held by a shared_ptr.
  Jellies::Instance()->StartRoutine(AnimateIntoDrop(this, group.shared_from_this(),
                                                    GridUtils::PositionToGridPosition(position), animationFlag,
                                                    animateSnap, playConnectSound));
}

std::shared_ptr<JellyGroupController> JellyManager::SingleJellyGroupControllerAtPosition(Vector2 position,
                                                                                         JellyGroupRelease onRelease,
                                                                                         bool playRemoveSound) {
  // Fetched before the removal, as an emptied cell gives no controller.
  JellyController* member = JellyControllerAtPosition(position);
  if (!member) return nullptr;
  // A jelly carried alone has nothing to join. This also comes before the copy for the lift is
  // made, so that copy is unconnected too.
  member->Jelly.Connections = JellyConnection::Unconnected;
  // A transport jelly with a character in it stays, and the finger gets a copy.
  std::vector<std::pair<Vector2i, Jelly>> taken;
  if (RemoveJellyAtPosition(position, JellyAnimationFlag::REMOVE_AS_PICKED_UP, playRemoveSound))
    taken.emplace_back(Vector2i(GridUtils::PositionToGridPosition(position)), member->Jelly);
  return std::make_shared<JellyGroupController>(std::vector{member}, std::move(onRelease),
                                                LiftOutOf(realm_, std::move(taken)));
}

std::shared_ptr<JellyGroupController> JellyManager::JellyGroupControllerAtPosition(Vector2 position,
                                                                                   JellyGroupRelease onRelease) {
  const std::vector<Vector2i> cells = FloodfillJelliesFromPosition(position, Jellies::Settings().MaxMovableJellyCount);
  if (cells.empty()) return nullptr;

  // All controllers are fetched before the first removal, because each removal rewrites the masks
  // of its neighbours. Fetched one by one, the members would lose their connections to each other.
  std::vector<JellyController*> members(cells.size());
  std::ranges::transform(cells, members.begin(),
                         [this](Vector2i cell) { return JellyControllerAtPosition(cell.ToVector2()); });
  std::vector<JellyEye*> eyes;
  std::vector<std::pair<Vector2i, Jelly>> taken;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Taken before the jelly goes, as RemoveJellyAtPosition would release the eye to the pool.
    eyes.push_back(eyes_.PickUpEyeAtPosition(cells[i].ToVector2()));
    // A member that may not be removed stays in the world and is carried as a copy, so it is left
    // out of the lift.
    if (RemoveJellyAtPosition(cells[i].ToVector2(), JellyAnimationFlag::REMOVE_AS_PICKED_UP, true))
      taken.emplace_back(cells[i], members[i]->Jelly);
  }
  auto group = std::make_shared<JellyGroupController>(std::move(members), std::move(onRelease),
                                                      LiftOutOf(realm_, std::move(taken)));
  for (JellyEye* eye : eyes) group->MoveJellyEyeFromGrid(eye);
  return group;
}

// A breadth-first search in which the list of results is also the queue. With a limit of 3, a row
// of five jellies started at its left end gives the first three.
std::vector<Vector2i> JellyManager::FloodfillJelliesFromPosition(Vector2 position, int maxLimit) const {
  std::vector<Vector2i> cells;
  const auto reach = [&](Vector2i cell) {
    // The lookup in the world comes last, so cells already found, or beyond the limit, are not
    // looked up again.
    if (std::ssize(cells) < maxLimit && std::ranges::find(cells, cell) == cells.end() &&
        JellyAtPosition(cell.ToVector2()))
      cells.push_back(cell);
  };
  // The start passes the same tests, so an empty cell or a limit of 0 gives an empty list.
  reach(Vector2i(position));
  // Goes by index, as push_back may move the elements and would leave an iterator dangling.
  for (std::size_t next = 0; next < cells.size(); ++next)  // NOLINT(modernize-loop-convert): it grows.
    for (int side : Jelly::AllAxisConnections)
      reach(cells[next] + JellyConnectionExtensions::OffsetFromConnection(side));
  return cells;
}

}  // namespace kelmo
