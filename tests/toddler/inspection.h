#pragma once

#include <optional>
#include <string>

namespace kelmo {

// Looks into a game that has been left alone for a while and then saved, for damage that play would only show
// later. Answers the first thing that is wrong.
std::optional<std::string> InspectWorld();

}  // namespace kelmo
