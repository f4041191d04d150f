#pragma once

#include <array>
#include <tuple>

#include "framework/state_machine/processor.h"

namespace kelmo {

// A state that is left, and whose successor is entered, inside the request. Whatever a hook does after a request, it
// does in the next state's time.
template <class Context>
class ImmediateState : public StateMachine::IState<Context> {
 public:
  void Activate(Context& context) final { _Activate(context); }
  void Process(Context& context) final { _Process(context); }
  void Deactivate(Context& context) final { _Deactivate(context); }

 private:
  virtual void _Activate(Context& /*context*/) {}
  virtual void _Process(Context& /*context*/) {}
  virtual void _Deactivate(Context& /*context*/) {}
};

// One of each state, their context, and the `Processor` in that context, which starts in the first of them.
template <class Context, class Base, class... States>
class StateSet {
 public:
  StateSet() { context.Processor.emplace(registered_, *registered_.front(), context); }
  StateSet(const StateSet&) = delete;
  StateSet& operator=(const StateSet&) = delete;

  void Update() { context.Processor->Update(context); }
  Base& Current() const { return *context.Processor->template GetCurrentState<Base>(); }

  template <class State>
  bool IsIn() const {
    return &Current() == &std::get<State>(states_);
  }

  Context context;

 private:
  std::tuple<States...> states_;
  std::array<StateMachine::IState<Context>*, sizeof...(States)> registered_{&std::get<States>(states_)...};
};

}  // namespace kelmo
