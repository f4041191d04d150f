#pragma once

#include <cstdint>

namespace kelmo {

// The two steps of the zoom button. A world remembers the last one.
enum class ZoomLevelType : std::uint8_t { Close, Medium };

}  // namespace kelmo
