#pragma once

#include <cstddef>

namespace kelmo {

// A base for small things that the main thread makes and frees all the time. Their memory is kept for the next, so
// that a frame which only repeats the one before allocates nothing.
struct Recycled {
  static void* operator new(size_t size);  // NOLINT(misc-new-delete-overloads): its delete is the sized one.
  static void operator delete(void* memory, size_t size);
};

}  // namespace kelmo
