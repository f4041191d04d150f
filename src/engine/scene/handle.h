#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace kelmo {

// Says whether one Tracked thing is still there: a slot, and the generation of the slot that was meant.
class Ticket {
 public:
  bool IsValid() const { return slot_ && *slot_ == generation_; }

 private:
  friend class Tracked;

  uint64_t* slot_ = nullptr;
  uint64_t generation_ = 0;
};

// The base of whatever a Handle can point at, or a subscription can end with. Main thread only.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked();

  Ticket GetTicket() const { return ticket_; }

 protected:
  // Empties every handle now, ahead of the destructor.
  void Expire();

 private:
  Ticket ticket_;
};

// A pointer that reads as null once its target is gone. T may be incomplete wherever it is only read.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target), ticket_(target ? target->GetTicket() : Ticket()) {}

  T* Get() const { return ticket_.IsValid() ? target_ : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  T* target_ = nullptr;
  Ticket ticket_;
};

}  // namespace kelmo
