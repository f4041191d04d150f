#pragma once

#include <memory>
#include <string>

#include "engine/math/color.h"
#include "framework/values/jelly_type.h"
#include "world/jelly/blueprint.h"

namespace kelmo {

class Mesh;

// The decoration that grows on a jelly whose top is open.
struct TopgrowthBlueprint : Blueprint {
  std::shared_ptr<const Mesh> mesh;
};

// What a kind of jelly looks like and how it behaves.
struct JellyBlueprint : Blueprint {
  std::string Name;
  JellyType Type = JellyType::None;
  JellyBehaviour Behaviour = JellyBehaviour::None;
  Color BaseColor = kWhite;
  int TextureIndex = 0;  // Its tile in the jelly atlas.
  JellyRenderType RenderType = JellyRenderType::NORMAL;
  std::shared_ptr<const TopgrowthBlueprint> Topgrowth;  // May be empty.
};

}  // namespace kelmo
