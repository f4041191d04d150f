#pragma once

#include <cstdint>

namespace kelmo {

// A character's id is also its slot in the character manager.
enum class JCharacterId : std::int32_t { PIMBO = 0, MIRLO = 1, QWILL = 2, NONE = 3 };

}  // namespace kelmo
