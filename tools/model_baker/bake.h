#pragma once

#include "svg_model.h"

namespace kelmo {

// Writes `<stem>.png`, the atlas of a model's cards, and `<stem>.txt`, the tree
// that engine/models reads.
void Bake(const SvgModel& model, const std::filesystem::path& stem);

}  // namespace kelmo
