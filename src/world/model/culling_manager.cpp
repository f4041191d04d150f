#include "world/model/culling_manager.h"

#include "characters/character/jcharacter_controller.h"
#include "characters/character/jcharacter_manager.h"
#include "framework/values/rect_extensions.h"
#include "world/camera/game_camera.h"
#include "world/jellies.h"
#include "world/model/section.h"
#include "world/model/section_manager.h"
#include "world/model/world.h"
#include "world/rendering/jellies_renderer.h"
#include "world/rendering/screenshot_manager.h"

namespace kelmo {
namespace {

// Characters stop this far inside the loaded area, so that there is always ground under one that moves.
constexpr float kCharacterInset = 5;

Rect ViewWithMargin(float margin) { return RectExtensions::Expand(GameCamera::Instance()->GetFrustum(), margin); }

}  // namespace

void CullingManager::Setup() {
  GameCamera::Instance()->PerCull.Subscribe(*this, [this] { RenderPass(); });
}

void CullingManager::Tick() {
  const Rect logic = ViewWithMargin(LogicCullingExpand);
  const Realm& realm = Jellies::CurrentRealm();
  logicList_.clear();
  realm.SectionManager().SectionsInRect(logic, logicList_);
  realm.SectionManager().ReleaseSectionsOutsideOfRect(logic);

  // A realm that has just been left goes wholly. Later, what a door loads of it stays for as long as it is near.
  const bool justSwitched = std::exchange(lastRealm_, &realm) != &realm;
  realm.World().GetNotCurrentRealm().SectionManager().ReleaseSectionsOutsideOfRect(justSwitched ? Rect() : logic);

  LogicCullCharacters(logic);
}

void CullingManager::LogicCullCharacters(const Rect& logicFrustum) {
  const Rect awake = RectExtensions::Expand(logicFrustum, -kCharacterInset);
  for (JCharacterController* character : Jellies::CharacterManager().CharacterControllers)
    if (character) character->SetActive(awake.Overlaps(character->Collider().Bounds()));
}

void CullingManager::RenderPass() {
  // The world's picture is drawn on its own when it is wider than the view, and shows the jellies beside it too.
  Rect render = ViewWithMargin(RenderCullingExpand);
  if (const Rect picture = ScreenshotManager::Area(); picture.width > 0)
    render = RectExtensions::Encapsulate(render, picture);
  std::vector<Section*>& inView = renderLists_.ActiveList;
  Jellies::CurrentRealm().SectionManager().SectionsInRect(render, inView);
  for (Section* section : inView) {
    if (!section->Visible()) section->OnStartRender();
    section->OnRender(render);
  }
  for (Section* section : renderLists_.PassiveList)
    if (std::ranges::find(inView, section) == inView.end()) section->OnStopRender();
  renderLists_.Swap();

  Jellies::JelliesRenderer().RenderAlphaTree();
}

}  // namespace kelmo
