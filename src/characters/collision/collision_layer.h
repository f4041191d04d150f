#pragma once

#include <cstdint>

namespace kelmo {

// What a collider is. A collider is on one layer; a mask is any number of them.
enum class CollisionLayer : std::uint32_t {
  None = 0,
  Characters = 1,
  Jellies = 2,
  JellyGroups = 4,
  Objects = 8,
  Foreground = 16,
  Background = 32,
  World = 128,
  JellyPassthrough = 256,
  BlockingObjects = 512,
  CollectibleObjects = 1024,
  JellyBehaviourObjects = 2048,
  ClimbableObjects = 4096,
  MovingPlatforms = 8192,
};

constexpr CollisionLayer operator|(CollisionLayer a, CollisionLayer b) {
  return CollisionLayer{static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b)};
}

// True when the mask holds any of the given layers.
constexpr bool HasLayer(CollisionLayer mask, CollisionLayer layers) {
  return (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(layers)) != 0;
}

namespace CollisionLayerMask {

// What is solid to a character's probes.
inline constexpr CollisionLayer CharacterLayerMask =
    CollisionLayer::Jellies | CollisionLayer::World | CollisionLayer::BlockingObjects | CollisionLayer::MovingPlatforms;

// What stops a moving character: the above, and objects with a bouncy face.
inline constexpr CollisionLayer CharacterCollisionUpdateLayerMask =
    CharacterLayerMask | CollisionLayer::JellyBehaviourObjects;

inline constexpr CollisionLayer AllJelliesMask = CollisionLayer::Jellies | CollisionLayer::JellyPassthrough;

// The objects that stop a character and that it is told about when it touches them.
inline constexpr CollisionLayer ObjectCollisionFeedback =
    CollisionLayer::BlockingObjects | CollisionLayer::JellyBehaviourObjects | CollisionLayer::MovingPlatforms;

inline constexpr CollisionLayer AllObjectsMask = ObjectCollisionFeedback | CollisionLayer::Objects |
                                                 CollisionLayer::CollectibleObjects | CollisionLayer::ClimbableObjects;

inline constexpr CollisionLayer ObjectsAndJelliesMask = AllJelliesMask | AllObjectsMask;

}  // namespace CollisionLayerMask
}  // namespace kelmo
