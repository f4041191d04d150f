#pragma once

namespace kelmo::Network {

enum class Reachability { None, Carrier, Local };

// As the host last reported it.
Reachability CurrentReachability();
void SetReachability(Reachability reachability);

// Whether any interface but the loopback is up. It opens no connection.
Reachability DetectReachability();

}  // namespace kelmo::Network
