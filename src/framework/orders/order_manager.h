#pragma once

#include <tuple>
#include <vector>

#include "framework/orders/world_orders.h"
#include "framework/pools/reuse_pool.h"

namespace kelmo {

// One pool for each class of order. A new class needs only a place in the tuple.
class ReusableOrderFactory {
 public:
  template <class T>
  T& Create() {
    return *std::get<Pool<T>>(pools_).AcquireReusable();
  }
  // Logs an id that belongs to no class, and gives null.
  Order* Create(std::int32_t orderTypeHash);
  void Release(Order& order);

 private:
  template <class T>
  struct Pool : ReusePool<T> {
    Pool() : ReusePool<T>(8, 64) {}
  };

  void WithPoolOf(std::int32_t classId, auto use);

  std::tuple<Pool<PickupOrder>, Pool<SpawnObjectOrder>, Pool<SpawnJellyOrder>> pools_;
};

// A world's pending orders, in the order they were placed.
class OrderManager {
 public:
  // The caller gives the order its values, with its Init, before the next Process.
  template <class T>
  T& PlaceOrder() {
    T& order = orderFactory_.Create<T>();
    orders_.push_back(&order);
    return order;
  }

  // An order that is placed meanwhile runs in the same pass.
  void Process();
  int Count() const { return static_cast<int>(orders_.size()); }

  void Write(ByteWriter& writer) const;
  // False when it met an unknown class. The orders before it are kept; what follows cannot be found.
  bool Read(ByteReader& reader);

 private:
  void ReleaseCompleted();

  ReusableOrderFactory orderFactory_;
  std::vector<Order*> orders_;
};

}  // namespace kelmo
