/*
 * Keeps the reachability that the host last set, and separately looks at the system's interfaces
 * without storing what it finds.
 */
#include "engine/io/network.h"

#include <filesystem>
#include <fstream>

namespace kelmo::Network {
namespace {

Reachability current = Reachability::None;

}  // namespace

Reachability CurrentReachability() { return current; }

void SetReachability(Reachability reachability) { current = reachability; }

Reachability DetectReachability() {
  std::error_code error;
  for (const auto& interface : std::filesystem::directory_iterator("/sys/class/net", error)) {
    // Stays empty when the file cannot be read, which counts as not up. The loopback reports
    // "unknown".
    std::string state;
    std::ifstream(interface.path() / "operstate") >> state;
    if (state == "up") return Reachability::Local;
  }
  return Reachability::None;
}

}  // namespace kelmo::Network
