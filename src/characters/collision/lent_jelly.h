#pragma once

#include <memory>

namespace kelmo {

class ICollider;
class JellyController;

struct GiveJellyBack {
  void operator()(JellyController* jelly) const;
};

// A jelly borrowed from the scene's pool, which gets it back at the end of the scope.
using LentJelly = std::unique_ptr<JellyController, GiveJellyBack>;

// Takes over the loan behind a collider that a query handed out. Empty when the collider is not a jelly's.
LentJelly TakeLentJelly(ICollider& collider);

}  // namespace kelmo
