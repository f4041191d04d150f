#pragma once

#include <algorithm>
#include <vector>

namespace kelmo {

// The list of this pass beside the list of the previous one. Swapping reuses their memory.
template <class T>
struct DoubleList {
  std::vector<T> ActiveList;
  std::vector<T> PassiveList;

  void Add(const T& item) { ActiveList.push_back(item); }

  void Remove(const T& item) {
    if (const auto found = std::ranges::find(ActiveList, item); found != ActiveList.end()) ActiveList.erase(found);
  }

  void Swap() {
    PassiveList.clear();
    PassiveList.swap(ActiveList);
  }
};

}  // namespace kelmo
