#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/graphics/gl_object.h"
#include "engine/pictures/image.h"
#include "engine/scene/routine.h"

namespace kelmo {

class TextureLevels;
struct PictureToPrepare;

struct TextureOptions {
  bool repeat = false;
  bool smooth = true;

  // Everything is blended premultiplied. Turn this off for pixels that already are, or that are not colours.
  bool premultiply = true;

  // How many of its pixels span one unit at scale 1. When given, half and quarter size copies are kept, and each
  // draw takes the one that suits its size on screen: as calm as mipmaps, at none of their cost in software. An
  // asset then holds only the sizes that its draws take: those that they took when it was last shown, or at first
  // the half size. A size that a draw comes to need is decoded in the frames that follow.
  float texelsPerUnit = 0;

  bool operator==(const TextureOptions&) const = default;
};

// Pixels on the GPU; uv (0, 0) is the bottom left.
class Texture {
 public:
  explicit Texture(Image image, const TextureOptions& options = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture();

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

  // Decodes the sizes of pictures that draws have come to need, at least one picture, until about
  // `budgetMilliseconds` have gone. Until its turn, such a picture is drawn from a size that it holds: a draw that
  // comes closer, on a zoom or a larger screen, never waits for a decode.
  static void DecodeWantedSizes(double budgetMilliseconds);

  // The same, for a picture too large to go to the GPU within one frame: a band of its rows a frame. Its pixels are
  // taken as they are, premultiplied or not. Both are the caller's, who awaits it.
  static Routine UploadInBands(const Image& image, std::shared_ptr<Texture>& result);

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

  // What an asset's picture holds before its first draw: the sizes that draws took when it was last shown, or, for a
  // scene that is being built, those but the full size.
  enum class Ahead { AsLastShown, AsBuilt };

  // An asset's picture, shared by all who draw it the same way.
  static std::shared_ptr<Texture> Share(const PictureToPrepare& picture, Ahead ahead);
  Texture(std::string assetPath, TextureLevels& sizes, const TextureOptions& options, Ahead ahead);

  // Those sizes of a picture that `levels` names, a bit each from the full size.
  void UploadLevels(TextureLevels& sizes, unsigned levels) const;
  void Upload(int level, int width, int height, const void* pixels) const;
  int LevelFor(float pixelsPerUnit) const;
  // The level that a draw takes: the one that suits it once it is in, and meanwhile the nearest that is. `now`
  // decodes it at once.
  int LevelToDraw(float pixelsPerUnit, bool now) const;
  void Want(int level) const;
  void DecodeWanted() const;
  void DecodeNow(int level) const;
  void StopWaiting() const;

  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  // An asset's sizes come and go while it is drawn.
  mutable std::array<GlObject, kLevels> levels_;
  mutable std::string asset_;  // Where an asset's sizes are decoded from, for as long as it can be.
  mutable unsigned drawnLevels_ = 0;
  mutable unsigned wantedLevels_ = 0;
  mutable int wantedFrame_ = 0;  // When a draw last asked for a size that it does not hold.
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
