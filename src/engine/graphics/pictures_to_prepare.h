#pragma once

#include <string>
#include <vector>

#include "engine/graphics/texture.h"

namespace kelmo {

// A picture that a scene drew, with the options that it drew it with: so that a loading scene can decode it for the
// scene's next opening. Written one a line, such as "art/jellies/tiles.png 0 1 1 100".
struct PictureToPrepare {
  std::string path;
  TextureOptions options;

  bool operator==(const PictureToPrepare&) const = default;
};

// The cache that holds these lists is anyone's to change: only the lines that name a PNG or JPEG asset, with options
// that the game could have drawn it with, are taken, and each picture once, as it was first named.
std::vector<PictureToPrepare> ReadPicturesToPrepare(const std::vector<std::string>& lines);

std::string LineOf(const PictureToPrepare& picture);

}  // namespace kelmo
