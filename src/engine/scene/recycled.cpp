#include "engine/scene/recycled.h"

#include <memory_resource>

namespace kelmo {
namespace {

std::pmr::memory_resource& Memory() {
#ifdef KELMO_SANITIZE
  // A pool would hide a use after free.
  return *std::pmr::new_delete_resource();
#else
  // Never destroyed: a scene that is torn down at exit still gives its memory back.
  static auto* pool = new std::pmr::unsynchronized_pool_resource;
  return *pool;
#endif
}

}  // namespace

// NOLINTNEXTLINE(misc-new-delete-overloads)
void* Recycled::operator new(size_t size) { return Memory().allocate(size); }

void Recycled::operator delete(void* memory, size_t size) { Memory().deallocate(memory, size); }

}  // namespace kelmo
