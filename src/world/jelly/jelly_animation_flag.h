#pragma once

namespace kelmo {

// How the mesh shows the next change of a cell. The values are stored in respawn orders.
enum class JellyAnimationFlag {
  NONE,
  APPEAR_WITH_DIRECTION,
  APPEAR_AS_MOVED,
  APPEAR_AS_NEW,
  APPEAR_AS_POPUP,
  APPEAR_AS_REAPPER,
  APPEAR_AS_MERGE,
  REMOVE_AS_PICKED_UP,
  PREPARE_REMOVE,
  PREPARE_REMOVE_CONNECTION,
};

}  // namespace kelmo
