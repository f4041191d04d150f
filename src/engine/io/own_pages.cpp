/*
 * Maps private, zeroed pages, and throws on failure as operator new does.
 */
#include "engine/io/own_pages.h"

#include <sys/mman.h>

namespace kelmo {

void* TakeOwnPages(size_t bytes) {
  void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) throw std::bad_alloc();
  return start;
}

// Needs the same size as was taken.
void GiveBackOwnPages(void* start, size_t bytes) { munmap(start, bytes); }

}  // namespace kelmo
