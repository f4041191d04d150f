#include "framework/orders/order.h"

#include "engine/scene/time.h"
#include "framework/persistence/stored_values.h"

namespace kelmo {

void Order::Process() {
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

bool DelayedOrder::ReadState(ByteReader& reader) {
  delay_ = StoredValues::ReadSeconds(reader);
  timeLeft_ = StoredValues::ReadSeconds(reader);
  return true;
}

}  // namespace kelmo
