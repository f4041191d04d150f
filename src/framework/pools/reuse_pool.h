#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelmo {

// Lends out items and takes them back, last in first out. It never refuses: the stated maximum is only a
// figure to compare the pool's size with. An item needs a `PrepareForReuse()`, called when it comes back.
//
// `ReusePool<T>(start, max)` makes and owns its items, at stable addresses, for as long as it lives.
// With a factory, the items belong to whoever the factory gave them to: for components, the scene.
template <class T>
class ReusePool {
 public:
  using InitReusableDelegate = std::function<T*()>;

  ReusePool(int startPoolSize, int maxPoolSize)
      : ReusePool(startPoolSize, maxPoolSize, [this] { return owned_.emplace_back(std::make_unique<T>()).get(); }) {}

  ReusePool(int startPoolSize, int maxPoolSize, InitReusableDelegate factory)
      : maxPoolSize_(maxPoolSize), factory_(std::move(factory)) {
    while (poolSize_ < startPoolSize) unusedPool_.push_back(CreateNew());
  }

  ReusePool(const ReusePool&) = delete;
  ReusePool& operator=(const ReusePool&) = delete;
  ~ReusePool() = default;

  // Never null.
  T* AcquireReusable() {
    if (unusedPool_.empty()) return CreateNew();
    T* item = unusedPool_.back();
    unusedPool_.pop_back();
    return item;
  }

  // Each item comes back exactly once, to the pool that lent it.
  void ReleaseReusable(T* item) {
    item->PrepareForReuse();
    unusedPool_.push_back(item);
  }

  int UnusedCount() const { return static_cast<int>(unusedPool_.size()); }
  int UsedCount() const { return poolSize_ - UnusedCount(); }

  std::string ToString() const {
    return "max: " + std::to_string(maxPoolSize_) + " currentSize " + std::to_string(poolSize_) +
           " unused: " + std::to_string(UnusedCount()) + " used: " + std::to_string(UsedCount());
  }

 private:
  T* CreateNew() {
    ++poolSize_;
    return factory_();
  }

  int poolSize_ = 0;
  int maxPoolSize_;
  InitReusableDelegate factory_;
  std::vector<T*> unusedPool_;
  std::vector<std::unique_ptr<T>> owned_;
};

}  // namespace kelmo
