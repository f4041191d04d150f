#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/graphics/gl_object.h"
#include "engine/graphics/image.h"

namespace kelmo {

struct TextureOptions {
  bool repeat = false;
  bool smooth = true;

  // Everything is blended premultiplied. Turn this off for pixels that already are, or that are not colours.
  bool premultiply = true;

  // How many of its pixels span one unit at scale 1. When given, half and quarter size copies are kept, and each
  // draw takes the one that suits its size on screen: as calm as mipmaps, at none of their cost in software.
  float texelsPerUnit = 0;

  bool operator==(const TextureOptions&) const = default;
};

// Pixels on the GPU; uv (0, 0) is the bottom left.
class Texture {
 public:
  explicit Texture(Image image, const TextureOptions& options = {});
  virtual ~Texture() = default;

  // A PNG or JPEG asset, shared with whoever holds it already. Each scene's assets are remembered for its next
  // opening, and also under what it shows this time, such as the world, when it has said so.
  static std::shared_ptr<Texture> Load(std::string_view assetPath, const TextureOptions& options = {});

  // Decodes again what `scene` loaded while it last showed `shown` (or, having never shown it, while it last
  // played), for `keep` to hold until the scene takes it over, so that its first frames need not wait for them. It
  // stops once it has spent about `budgetMilliseconds`, to go on in the next frame, and answers true when all are in.
  static bool Preload(std::string_view scene, std::string_view shown, std::vector<std::shared_ptr<Texture>>& keep,
                      double budgetMilliseconds);
  static bool Preload(std::string_view scene, std::vector<std::shared_ptr<Texture>>& keep, double budgetMilliseconds) {
    return Preload(scene, {}, keep, budgetMilliseconds);
  }

  // `scene` opens to show `shown`, and remembers from now on what it uses this time, in the cache folder too: so
  // that even its first opening after the program starts can be prepared.
  static void ForgetUsedBy(std::string_view scene, std::string_view shown = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 Size() const { return {width_, height_}; }

  void SetPixels(Image image);

  // Fetches the pixels as the GPU holds them. It has to wait for all drawing, so ask rarely.
  Image ReadPixels() const;

  // Copies a rectangle of another texture to (x, y), without leaving the GPU.
  void CopyFrom(const Texture& source, glm::ivec2 sourceCorner, glm::ivec2 size, glm::ivec2 corner = {});

 protected:
  Texture(int width, int height);

  unsigned Name(int level = 0) const { return levels_[level].Name(); }

 private:
  friend class Renderer;
  static constexpr int kLevels = 3;

  void Upload(int level, int width, int height, const void* pixels);
  int LevelFor(float pixelsPerUnit) const;

  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  std::array<GlObject, kLevels> levels_;
};

// A texture that a camera can draw into. It has no depth buffer: nothing tests depth.
class RenderTarget final : public Texture {
 public:
  RenderTarget(int width, int height);

 private:
  friend class Renderer;

  GlObject framebuffer_;
};

}  // namespace kelmo
