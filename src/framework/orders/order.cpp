#include "framework/orders/order.h"

#include "engine/scene/time.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo {

void Order::Process() {
  if (!IsKnown()) return;
  if (state_ == OrderState::New) {
    OnNew();
    state_ = OrderState::Preparing;
  }
  if (state_ == OrderState::Preparing && Preparing() == StageState::Done) {
    OnReady();
    state_ = OrderState::Executing;
  }
  if (state_ == OrderState::Executing && Executing() == StageState::Done) {
    OnComplete();
    state_ = OrderState::Complete;
  }
}

void Order::Write(ByteWriter& writer) const {
  writer.WriteInt32(static_cast<int>(state_));
  WriteState(writer);
}

void Order::Read(ByteReader& reader) {
  // A state that no stage answers to leaves the order waiting, as it was saved.
  const auto stored = static_cast<OrderState>(reader.ReadInt32());
  state_ = ReadState(reader) ? stored : OrderState::Complete;
}

Order::StageState DelayedOrder::Preparing() {
  timeLeft_ -= Time::Delta();
  return timeLeft_ <= 0 ? StageState::Done : StageState::Working;
}

void DelayedOrder::WriteState(ByteWriter& writer) const {
  writer.WriteFloat(delay_);
  writer.WriteFloat(timeLeft_);
}

// As saved: a time that is no number never runs out, and the order waits.
bool DelayedOrder::ReadState(ByteReader& reader) {
  delay_ = reader.ReadFloat();
  timeLeft_ = reader.ReadFloat();
  return true;
}

}  // namespace kelmo
