/*
 * Keeps the carried groups and, at each pass, eases their scale to 1, then updates and draws them.
 * Removals wait for the start of the next pass, so the list does not shrink while a group's
 * callback runs inside the loop.
 */
#include "world/groups/jelly_group_manager.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "world/groups/jelly_group_controller.h"

namespace kelmo {

void JellyGroupManager::AddJellyGroup(std::shared_ptr<JellyGroupController> group) {
  if (std::ranges::find(jellyGroups_, group) == jellyGroups_.end()) jellyGroups_.push_back(std::move(group));
}

void JellyGroupManager::RemoveJellyGroup(JellyGroupController& group) {
  deleteJellyGroups_.push_back(group.shared_from_this());
}

void JellyGroupManager::LetGoOfAll() {
  // Works on a copy, because a release callback may add a group and so invalidate the iterators.
  for (const auto& group : std::vector(jellyGroups_)) group->LetGo();
}

void JellyGroupManager::LateUpdate() {
  constexpr float kScaleEasing = 7;
  for (const auto& group : deleteJellyGroups_) std::erase(jellyGroups_, group);
  deleteJellyGroups_.clear();

  // By index: when its jelly is dropped, a toolbar item adds the next one.
  for (std::size_t i = 0; i < jellyGroups_.size(); ++i) {  // NOLINT(modernize-loop-convert)
    JellyGroupController& group = *jellyGroups_[i];
    group.Scale = Lerp(group.Scale, 1.f, Time::Delta() * kScaleEasing);
    group.Update();
    group.Render();
  }
}

}  // namespace kelmo
