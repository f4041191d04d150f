#pragma once

#include <memory>
#include <vector>

namespace kelmo {

class JellyGroupController;

// Moves and draws the carried groups, those waiting on the toolbar included.
class JellyGroupManager {
 public:
  void AddJellyGroup(std::shared_ptr<JellyGroupController> group);
  // Takes effect at the next pass, so a group's release callback may call it.
  void RemoveJellyGroup(JellyGroupController& group);
  void LetGoOfAll();
  void LateUpdate();

 private:
  std::vector<std::shared_ptr<JellyGroupController>> jellyGroups_;
  std::vector<std::shared_ptr<JellyGroupController>> deleteJellyGroups_;
};

}  // namespace kelmo
