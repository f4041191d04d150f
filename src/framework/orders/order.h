#pragma once

#include <cstdint>

namespace kelmo {

class ByteReader;
class ByteWriter;

// Something the world will do over the next frames. It is saved with the world while it is pending.
class Order {
 public:
  // The values are saved.
  enum class OrderState { New, Preparing, Ready, Executing, Complete };
  enum class StageState { Working, Done };

  virtual ~Order() = default;

  // Runs through as many stages as are done at once. One of something that this game does not know waits untouched,
  // so that the world is saved with it as it was.
  void Process();
  bool IsComplete() const { return state_ == OrderState::Complete; }
  bool IsDonePreparing() const { return state_ > OrderState::Preparing; }
  void PrepareForReuse() { state_ = OrderState::New; }

  // Names the class in a save.
  virtual std::int32_t ClassId() const = 0;
  void Write(ByteWriter& writer) const;
  // An order that could never be carried out is read as complete.
  void Read(ByteReader& reader);

 protected:
  virtual void OnNew() {}
  virtual StageState Preparing() { return StageState::Done; }
  virtual void OnReady() {}
  virtual StageState Executing() { return StageState::Done; }
  virtual void OnComplete() {}

  // Whether the game knows what the order brings, as a later version may save one that it does not.
  virtual bool IsKnown() const { return true; }

  virtual void WriteState(ByteWriter& /*writer*/) const {}
  // Reads all its fields, and answers whether they make sense.
  virtual bool ReadState(ByteReader& /*reader*/) { return true; }

 private:
  OrderState state_ = OrderState::New;
};

// An order that waits for a stretch of game time before it executes.
class DelayedOrder : public Order {
 protected:
  void SetDelay(float seconds) { delay_ = timeLeft_ = seconds; }

  StageState Preparing() override;
  void WriteState(ByteWriter& writer) const override;
  bool ReadState(ByteReader& reader) override;

 private:
  float delay_ = 0;
  float timeLeft_ = 0;
};

}  // namespace kelmo
