/*
 * Logs the error for a state switch that found no match, naming the class without its namespaces.
 */
#include "framework/state_machine/processor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/io/log.h"

namespace kelmo::StateMachine {

void ReportUnregisteredState(const std::type_info& type) {
  // The demangler allocates with malloc, hence std::free. It returns null on failure, and the raw
  // name is then used.
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string_view name = readable ? readable.get() : type.name();
  Log::Error("Unable to find requested state [{}] in RequestStateSwitch.  Was the state registered?",
             name.substr(name.rfind(':') + 1));
}

}  // namespace kelmo::StateMachine
