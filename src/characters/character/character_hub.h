#pragma once

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// The characters' place among the scene root's parts. The world's JCharacterManager does the work.
class CharacterHub final : public SubComponent {};

}  // namespace kelmo
