#pragma once

#include <span>
#include <string>
#include <typeinfo>

namespace kelmo::StateMachine {

// One mode of a Processor. `Context` is whatever the owner hands to every call.
template <class Context>
class IState {
 public:
  virtual ~IState() = default;

  virtual bool IsTransitioning() const { return false; }

  // Asked just after Deactivate. A state that says no must be transitioning until it has finished leaving.
  virtual bool ShouldTransitionImmediately() const { return true; }

  virtual bool IsBlocking() const { return false; }
  virtual void ProcessTransition() {}
  virtual void Activate(Context& /*context*/) {}
  virtual void Process(Context& /*context*/) {}
  virtual void Deactivate(Context& /*context*/) {}
};

void ReportUnregisteredState(const std::type_info& type);

// Keeps exactly one state active, and never enters one while another is still leaving.
template <class Context>
class Processor {
 public:
  using State = IState<Context>;

  // The list and its states are borrowed.
  Processor(std::span<State* const> registeredStates, State& startingState, Context& context)
      : registeredStates_(registeredStates), currentState_(&startingState) {
    startingState.Activate(context);
  }

  void Update(Context& context) {
    if (!currentState_->IsTransitioning()) return currentState_->Process(context);
    currentState_->ProcessTransition();
    if (!currentState_->IsTransitioning() && requestedState_) EnterRequested(context);
  }

  // Asks for the state whose class is exactly T. A refused request is dropped, not queued.
  template <class T>
  bool RequestStateSwitch(Context& context) {
    return Request(typeid(T), context);
  }

  // The current state, if it is a T or derives from one.
  template <class T>
  T* GetCurrentState() const {
    return dynamic_cast<T*>(currentState_);
  }

 private:
  bool Request(const std::type_info& type, Context& context) {
    if (requestedState_ && requestedState_->IsTransitioning()) return false;
    if (currentState_->IsTransitioning() || currentState_->IsBlocking()) return false;

    State* wanted = Find(type);
    if (!wanted) {
      ReportUnregisteredState(type);
      return false;
    }
    if (wanted == currentState_) return true;

    requestedState_ = wanted;
    currentState_->Deactivate(context);
    if (requestedState_ && currentState_->ShouldTransitionImmediately()) EnterRequested(context);
    return true;
  }

  State* Find(const std::type_info& type) const {
    for (State* state : registeredStates_) {
      if (typeid(*state) == type) return state;
    }
    return nullptr;
  }

  void EnterRequested(Context& context) {
    if (requestedState_ != currentState_) {
      currentState_ = requestedState_;
      currentState_->Activate(context);
    }
    requestedState_ = nullptr;
  }

  std::span<State* const> registeredStates_;
  State* currentState_;
  State* requestedState_ = nullptr;
};

}  // namespace kelmo::StateMachine
