#pragma once

#include "engine/pictures/image.h"

namespace kelmo::TextureBlitter {

// Each new pixel is one of the old ones.
Image PointResize(const Image& source, int width, int height);

// Puts the source's bottom left pixel at (x, y), and cuts off what falls outside. With `useAlpha` it is blended over
// what is there, and leaves that opaque.
void Blit(Image& destination, const Image& source, int x, int y, bool useAlpha);

}  // namespace kelmo::TextureBlitter
