/*
 * Orders live in typed pools but are listed through their base class, and a class id leads back to
 * the right pool. Process advances the orders and then releases the completed ones. In a save the
 * id precedes each order's state, because Read must create the object before it can fill it.
 */
#include "framework/orders/order_manager.h"

#include "engine/io/log.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo {

// Compares the id with the type hash of each pool in the tuple. If none matches, `use` is not
// called, which Create notices by its null pointer.
void ReusableOrderFactory::WithPoolOf(std::int32_t classId, auto use) {
  const auto offer = [&]<class T>(Pool<T>& pool) {
    if (HashCode::TypeToHash<T>() == classId) use(pool);
  };
  std::apply([&](auto&... pools) { (offer(pools), ...); }, pools_);
}

Order* ReusableOrderFactory::Create(std::int32_t orderTypeHash) {
  Order* order = nullptr;
  WithPoolOf(orderTypeHash, [&](auto& pool) { order = pool.AcquireReusable(); });
  if (!order) Log::Error("OrderFactory has no pool registered this orderTypeHash {}", orderTypeHash);
  return order;
}

void ReusableOrderFactory::Release(Order& order) {
  // The cast is sound because the id has matched T.
  WithPoolOf(order.ClassId(), [&]<class T>(Pool<T>& pool) { pool.ReleaseReusable(static_cast<T*>(&order)); });
}

void OrderManager::Process() {
  // By index: an order may place another.
  for (std::size_t i = 0; i < orders_.size(); ++i) orders_[i]->Process();  // NOLINT(modernize-loop-convert)
  ReleaseCompleted();
}

void OrderManager::ReleaseCompleted() {
  std::erase_if(orders_, [this](Order* order) {
    // Read before the release, after which the order belongs to the pool again.
    const bool complete = order->IsComplete();
    if (complete) orderFactory_.Release(*order);
    return complete;
  });
}

void OrderManager::Write(ByteWriter& writer) const {
  writer.WriteCount(orders_.size());
  for (const Order* order : orders_) {
    writer.WriteInt32(order->ClassId());
    order->Write(writer);
  }
}

bool OrderManager::Read(ByteReader& reader) {
  for (int left = reader.ReadInt32(); left > 0; --left) {
    Order* order = orderFactory_.Create(reader.ReadInt32());
    if (!order) return false;
    order->Read(reader);
    orders_.push_back(order);
  }
  return true;
}

}  // namespace kelmo
