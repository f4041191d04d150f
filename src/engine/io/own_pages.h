#pragma once

#include <cstddef>
#include <new>

namespace kelmo {

void* TakeOwnPages(size_t bytes);
void GiveBackOwnPages(void* start, size_t bytes);

// Storage that gives a large block pages of its own, straight from the system, and gives them back when it goes. On
// the heap, a decoded picture fills the gaps that earlier scenes left there, and those pages stay the program's until
// the next scene.
template <class T>
struct OwnPages {
  using value_type = T;
  static constexpr size_t kFromBytes = 256 << 10;

  OwnPages() = default;
  template <class U>
  explicit OwnPages(const OwnPages<U>& /*other*/) {}

  T* allocate(size_t count) {
    const size_t bytes = count * sizeof(T);
    return static_cast<T*>(bytes >= kFromBytes ? TakeOwnPages(bytes) : ::operator new(bytes));
  }
  void deallocate(T* start, size_t count) {
    const size_t bytes = count * sizeof(T);
    bytes >= kFromBytes ? GiveBackOwnPages(start, bytes) : ::operator delete(start);
  }
  bool operator==(const OwnPages& /*other*/) const { return true; }
};

}  // namespace kelmo
