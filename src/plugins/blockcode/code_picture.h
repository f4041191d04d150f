#pragma once

#include "plugins/blockcode/blockcode.h"
#include "plugins/blockcode/code_format.h"

namespace kelmo::blockcode {

BcColor ColorOf(std::uint32_t rgb);

// The ink that a block's colour stands for: the nearest, for a colour that is none of them.
Ink InkOf(const Look& look, BcColor color);

// Sets all `width` times `height` pixels, row by row from the top, with blocks of `edge` pixels.
void DrawCode(const BlockInks& inks, const Look& look, std::uint32_t width, std::uint32_t height, std::uint32_t edge,
              BcColor* pixels);

}  // namespace kelmo::blockcode
