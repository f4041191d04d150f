#include "engine/scene/handle.h"

#include <deque>
#include <vector>

namespace kelmo {
namespace {

struct Slots {
  std::deque<uint64_t> generations;  // A deque, because tickets point into it.
  std::vector<uint64_t*> free;
};

// Never destroyed: static handles are read until the process is gone.
Slots& TheSlots() {
  static auto* slots = new Slots;
  return *slots;
}

}  // namespace

Tracked::Tracked() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) slots.free.push_back(&slots.generations.emplace_back(0));
  ticket_.slot_ = slots.free.back();
  ticket_.generation_ = *ticket_.slot_;
  slots.free.pop_back();
}

Tracked::~Tracked() { Expire(); }

void Tracked::Expire() {
  if (!ticket_.IsValid()) return;
  ++*ticket_.slot_;
  TheSlots().free.push_back(ticket_.slot_);
}

}  // namespace kelmo
