#pragma once

#include "engine/animation/animation_clip.h"
#include "svg_model.h"

namespace kelmo {

// Every model at rest, each fitted into a tile and standing on a grid of cells.
Picture DrawModelSheet(std::span<const std::filesystem::path> files);

// A strip of poses for each clip.
Picture DrawPoseSheet(const SvgModel& model, std::span<const AnimationClip* const> clips);

}  // namespace kelmo
