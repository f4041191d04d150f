#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"

namespace kelmo {

// A list of handlers. A subscription ends with its owner, and handlers may come and go while the event is raised.
template <class... Args>
class Event {
 public:
  void Subscribe(const Tracked& owner, std::function<void(Args...)> handler) {
    auto changed = CopyWithout(nullptr);
    changed->push_back({&owner, std::move(handler)});
    subscriptions_ = std::move(changed);
  }

  // Ends all the subscriptions of one owner.
  void Unsubscribe(const Tracked& owner) { subscriptions_ = CopyWithout(&owner); }

  void operator()(Args... args) const {
    const auto snapshot = subscriptions_;
    if (!snapshot) return;
    for (const Subscription& subscription : *snapshot) {
      if (subscription.owner) subscription.handler(args...);
    }
  }

 private:
  struct Subscription {
    Handle<const Tracked> owner;
    std::function<void(Args...)> handler;
  };
  using List = std::vector<Subscription>;

  // A list is never changed once it is shared, which makes a snapshot free.
  std::shared_ptr<List> CopyWithout(const Tracked* owner) const {
    auto copy = subscriptions_ ? std::make_shared<List>(*subscriptions_) : std::make_shared<List>();
    std::erase_if(*copy, [owner](const Subscription& each) { return !each.owner || each.owner == owner; });
    return copy;
  }

  std::shared_ptr<const List> subscriptions_;
};

}  // namespace kelmo
