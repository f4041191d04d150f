#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelmo {

template <class K, class V>
struct LRUCacheItem {
  K key;
  V value;
};

// A map of bounded size that forgets the entry used longest ago. Values are handed out by copy, so cache a
// shared_ptr when a holder must keep its value past an eviction.
template <class K, class V>
class LRUCache {
 public:
  using Item = LRUCacheItem<K, V>;

  explicit LRUCache(int capacity) : capacity_(capacity) {}
  // The map points into the list, which a copy would leave behind.
  LRUCache(const LRUCache&) = delete;
  LRUCache& operator=(const LRUCache&) = delete;
  LRUCache(LRUCache&&) noexcept = default;
  LRUCache& operator=(LRUCache&&) noexcept = default;
  ~LRUCache() = default;

  // Counts as a use. A missing key gives an empty value.
  V Get(const K& key) {
    const auto found = cacheMap_.find(key);
    if (found == cacheMap_.end()) return V{};
    lruList_.splice(lruList_.end(), lruList_, found->second);
    return found->second->value;
  }

  bool HasKey(const K& key) const { return cacheMap_.contains(key); }

  // A key that is cached already takes the new value and becomes the most recent.
  void Add(const K& key, V value) {
    if (const auto found = cacheMap_.find(key); found != cacheMap_.end())
      lruList_.erase(found->second);
    else if (Count() >= capacity_)
      RemoveFirst();
    cacheMap_[key] = lruList_.insert(lruList_.end(), Item{key, std::move(value)});
  }

  void RemoveFirst() {
    if (lruList_.empty()) return;
    cacheMap_.erase(lruList_.front().key);
    lruList_.pop_front();
  }

  void Clear() {
    cacheMap_.clear();
    lruList_.clear();
  }

  int Count() const { return static_cast<int>(cacheMap_.size()); }

  // Both list the oldest first.
  const std::list<Item>& AllVallues() const { return lruList_; }
  std::vector<V> AllValuesAsList() const {
    std::vector<V> values;
    values.reserve(lruList_.size());
    for (const Item& item : lruList_) values.push_back(item.value);
    return values;
  }

 private:
  int capacity_;
  std::unordered_map<K, typename std::list<Item>::iterator> cacheMap_;
  std::list<Item> lruList_;
};

}  // namespace kelmo
