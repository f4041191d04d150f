#include "engine/graphics/texture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "engine/graphics/pictures_to_prepare.h"
#include "engine/io/files.h"
#include "engine/io/lists.h"
#include "engine/io/log.h"
#include "engine/pictures/baked_picture.h"
#include "engine/pictures/picture_work.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

// Makes a texture the source of pixel reads for a while.
class ReadingFrom {
 public:
  explicit ReadingFrom(GLuint texture) {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
  ~ReadingFrom() { glBindFramebuffer(GL_READ_FRAMEBUFFER, previous_); }

 private:
  GlObject framebuffer_{GlObject::Kind::Framebuffer};
  GLint previous_ = 0;
};

// What a scene has loaded while it played. A scene that is opened afresh with ForgetUsedBy also keeps this in the
// cache, for its first opening after the next start.
struct Memory {
  std::vector<PictureToPrepare> pictures;
  bool kept = false;
};

std::map<std::string, Memory, std::less<>>& UsedByScene() {
  static std::map<std::string, Memory, std::less<>> used;
  return used;
}

std::filesystem::path KeptMemory(std::string_view scene) {
  const std::filesystem::path& cache = Folders::Current().cache;
  return cache.empty() ? cache : cache / "preload" / fmt::format("{}.txt", scene);
}

// A cache that cannot be written costs only the preparing ahead.
void Keep(std::string_view scene, const PictureToPrepare& picture) {
  const std::filesystem::path file = KeptMemory(scene);
  std::error_code unwritable;
  if (!file.empty() && MakeFolders(file.parent_path(), unwritable))
    AppendToFile(file, fmt::format("{}\n", LineOf(picture)));
}

// What the scene used on its first opening, as the game ships it: so that even the very first is prepared.
std::filesystem::path ShippedMemory(std::string_view scene) {
  return Assets::Root() / fmt::format("tables/preload/{}.txt", scene);
}

// Without the cache's list, the one that the game ships is taken instead.
std::vector<PictureToPrepare> Recall(std::string_view scene) {
  std::optional<std::vector<std::string>> lines = ReadList(KeptMemory(scene));
  if (!lines) lines = ReadList(ShippedMemory(scene));
  return lines ? ReadPicturesToPrepare(*lines) : std::vector<PictureToPrepare>();
}

// The pictures whose draws wait for a size, in the order that they came to.
std::vector<const Texture*>& Waiting() {
  static std::vector<const Texture*> waiting;
  return waiting;
}

// Of each picture that has been let go, the sizes that draws took: a bit each, from the full size.
std::map<std::string, unsigned, std::less<>>& LevelsDrawn() {
  static std::map<std::string, unsigned, std::less<>> drawn;
  return drawn;
}

constexpr unsigned kAllLevels = 0b111;
constexpr unsigned kFullSize = 0b001;
constexpr unsigned kHalfSize = 0b010;

// A scene's memory of one thing that it shows.
std::string MemoryOf(std::string_view scene, std::string_view shown) {
  return shown.empty() ? std::string(scene) : fmt::format("{}.{}", scene, shown);
}

// The scene that said what it shows, and the memory of that.
std::pair<std::string, std::string>& Showing() {
  static std::pair<std::string, std::string> showing;
  return showing;
}

void Remember(const std::string& memoryName, const PictureToPrepare& picture) {
  Memory& memory = UsedByScene()[memoryName];
  if (std::ranges::find(memory.pictures, picture.path, &PictureToPrepare::path) != memory.pictures.end()) return;
  memory.pictures.push_back(picture);
  if (memory.kept) Keep(memoryName, picture);
}

Memory& Recalled(const std::string& memoryName) {
  auto found = UsedByScene().find(memoryName);
  if (found == UsedByScene().end())
    found = UsedByScene().emplace(memoryName, Memory{.pictures = Recall(memoryName)}).first;
  return found->second;
}

}  // namespace

// The sizes of a picture, each made as it is asked for, from the full size down. Those of one of the game's own
// pictures are unpacked from what the baker made beside it; any other picture, or one whose baked sizes are missing or
// damaged, is decoded and halved.
class TextureLevels {
 public:
  // Pixels as they go to the GPU, premultiplied or not as their texture takes them.
  explicit TextureLevels(Image pixels) : width_(pixels.Width()), height_(pixels.Height()), last_(std::move(pixels)) {}

  // Throws AssetError.
  static TextureLevels OfAsset(std::string path, bool premultiply) {
    if (premultiply && !Damaged().contains(path) && Assets::Exists(BakedPicture::PathOf(path))) {
      if (auto baked = BakedPicture::Read(Assets::Read(BakedPicture::PathOf(path)))) {
        return TextureLevels(std::move(path), *std::move(baked));
      }
      Forget(path);
    }
    return TextureLevels(Decoded(path, premultiply));
  }

  int Width() const { return width_; }
  int Height() const { return height_; }

  const Image& Size(int size) {
    if (baked_) {
      if (std::optional<Image> pixels = baked_->Size(size)) {
        last_ = *std::move(pixels);
        return last_;
      }
      Forget(asset_);
      baked_.reset();
      last_ = Decoded(asset_, true);
      lastSize_ = 0;
    }
    if (size < lastSize_) throw std::logic_error("A picture's sizes are asked for from the largest down.");
    for (; lastSize_ < size; ++lastSize_) last_ = last_.Halved();
    return last_;
  }

 private:
  TextureLevels(std::string asset, BakedPicture baked)
      : width_(baked.Width()), height_(baked.Height()), asset_(std::move(asset)), baked_(std::move(baked)) {}

  // A picture whose baked sizes are damaged is decoded from then on, without reading them again.
  static std::set<std::string, std::less<>>& Damaged() {
    static std::set<std::string, std::less<>> damaged;
    return damaged;
  }
  static void Forget(const std::string& path) {
    Log::Warning("The baked sizes of {} are damaged, so it is decoded.", path);
    Damaged().insert(path);
  }

  static Image Decoded(std::string_view path, bool premultiply) {
    Image image = Image::Load(path);
    if (premultiply) image.Premultiply();
    return image;
  }

  int width_;
  int height_;
  std::string asset_;
  std::optional<BakedPicture> baked_;
  Image last_;  // The size last asked for.
  int lastSize_ = 0;
};

Texture::Texture(Image image, const TextureOptions& options) : options_(options) { SetPixels(std::move(image)); }

Texture::Texture(std::string assetPath, TextureLevels& sizes, const TextureOptions& options, Ahead ahead)
    : width_(sizes.Width()), height_(sizes.Height()), options_(options) {
  // A picture without sizes for its distance on screen is drawn as it is, and kept whole.
  if (options_.texelsPerUnit <= 0) {
    UploadLevels(sizes, kFullSize);
    return;
  }
  asset_ = std::move(assetPath);
  // The sizes that draws took the last time that it was shown; a picture never shown has its half size, which most
  // draws take. One that a scene loads as it is built waits for a draw to ask for its full size: much of what a scene
  // builds is seen only later, or never, such as the title's pictures while the grid is shown.
  const auto drawn = LevelsDrawn().find(LineOf({asset_, options_}));
  unsigned levels = drawn != LevelsDrawn().end() ? drawn->second : kHalfSize;
  if (ahead == Ahead::AsBuilt) levels = levels & ~kFullSize ? levels & ~kFullSize : kHalfSize;
  UploadLevels(sizes, levels);
}

Texture::~Texture() {
  StopWaiting();
  if (drawnLevels_ != 0 && !asset_.empty()) LevelsDrawn()[LineOf({asset_, options_})] = drawnLevels_;
}

std::shared_ptr<Texture> Texture::Share(const PictureToPrepare& picture, Ahead ahead) {
  static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
  std::weak_ptr<Texture>& known = loaded[LineOf(picture)];
  std::shared_ptr<Texture> texture = known.lock();
  if (texture) return texture;
  TextureLevels sizes = TextureLevels::OfAsset(picture.path, picture.options.premultiply);
  texture.reset(new Texture(picture.path, sizes, picture.options, ahead));
  known = texture;
  return texture;
}

Texture::Texture(int width, int height) : width_(width), height_(height) { Upload(0, width, height, nullptr); }

Routine Texture::UploadInBands(const Image& image, std::shared_ptr<Texture>& result) {
  // About 8 MiB, which the software renderer takes in a few milliseconds.
  constexpr int64_t kPixelsAFrame = 2 << 20;
  const int rowsAFrame = static_cast<int>(std::max<int64_t>(1, kPixelsAFrame / std::max(image.Width(), 1)));
  std::shared_ptr<Texture> texture(new Texture(image.Width(), image.Height()));
  // Making the room for a large picture takes the software renderer most of a frame by itself.
  co_await NextFrame();
  for (int row = 0; row < image.Height(); row += rowsAFrame) {
    const int rows = std::min(rowsAFrame, image.Height() - row);
    glBindTexture(GL_TEXTURE_2D, texture->Name());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, image.Width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, &image.At(0, row));
    if (row + rows < image.Height()) co_await NextFrame();
  }
  result = std::move(texture);
}

std::shared_ptr<Texture> Texture::Load(std::string_view assetPath, const TextureOptions& options) {
  const PictureToPrepare picture{std::string(assetPath), options};
  std::shared_ptr<Texture> texture = Share(picture, Ahead::AsBuilt);
  const std::string& scene = Scenes::ActiveName();
  Remember(scene, picture);
  if (const auto& [showingScene, memoryName] = Showing(); showingScene == scene && memoryName != scene) {
    Remember(memoryName, picture);
  }
  return texture;
}

bool Texture::Preload(std::string_view scene, std::string_view shown, std::vector<std::shared_ptr<Texture>>& keep,
                      double budgetMilliseconds) {
  using Clock = std::chrono::steady_clock;
  Memory& ofShown = Recalled(MemoryOf(scene, shown));
  std::vector<PictureToPrepare>& used =
      ofShown.pictures.empty() ? Recalled(std::string(scene)).pictures : ofShown.pictures;
  const auto end = Clock::now() + std::chrono::duration<double, std::milli>(budgetMilliseconds);
  while (keep.size() < used.size()) {
    const PictureToPrepare& picture = used[keep.size()];
    try {
      keep.push_back(Share(picture, Ahead::AsLastShown));
    } catch (const AssetError& error) {
      // Forgotten: the scene will name again what it really uses.
      Log::Warning("A picture to prepare is left out: {}", error.what());
      used.erase(used.begin() + static_cast<std::ptrdiff_t>(keep.size()));
      continue;
    }
    if (Clock::now() >= end) break;
  }
  return keep.size() == used.size();
}

void Texture::ForgetUsedBy(std::string_view scene, std::string_view shown) {
  Showing() = {std::string(scene), MemoryOf(scene, shown)};
  for (const std::string& memoryName : {Showing().first, Showing().second}) {
    UsedByScene().insert_or_assign(memoryName, Memory{.kept = true});
    if (const std::filesystem::path file = KeptMemory(memoryName); !file.empty()) {
      std::error_code missing;
      Remove(file, missing);
    }
  }
}

void Texture::DecodeWantedSizes(double budgetMilliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double, std::milli>(budgetMilliseconds);
  // A size that no draw of the last frame asked for any more, such as that of a picture that the camera has since
  // left behind, is not decoded.
  const int stillWanted = Time::FrameCount() - 1;
  do {
    while (!Waiting().empty() && Waiting().front()->wantedFrame_ < stillWanted) Waiting().front()->StopWaiting();
    if (Waiting().empty()) return;
    Waiting().front()->DecodeWanted();
  } while (Clock::now() < end);
}

void Texture::SetPixels(Image image) {
  // A road that meant to refuse such a picture already has, on the worker; the GPU would show the rest black.
  if (const int side = PictureWork::LargestTextureSide(); std::max(image.Width(), image.Height()) > side) {
    const double scale = static_cast<double>(side) / std::max(image.Width(), image.Height());
    image = image.Resized(std::max(1, static_cast<int>(image.Width() * scale)),
                          std::max(1, static_cast<int>(image.Height() * scale)));
  }
  StopWaiting();
  asset_.clear();
  levels_ = {};
  width_ = image.Width();
  height_ = image.Height();
  if (options_.premultiply) image.Premultiply();
  TextureLevels sizes(std::move(image));
  UploadLevels(sizes, options_.texelsPerUnit > 0 ? kAllLevels : kFullSize);
}

void Texture::UploadLevels(TextureLevels& sizes, unsigned levels) const {
  static_assert(BakedPicture::kSizes == kLevels, "the baker makes each size that a texture holds");
  for (int level = 0; level < kLevels && levels >> level != 0; ++level) {
    if (!(levels & 1U << level)) continue;
    const Image& pixels = sizes.Size(level);
    Upload(level, pixels.Width(), pixels.Height(), pixels.Pixels().data());
  }
}

void Texture::Want(int level) const {
  if (asset_.empty()) return;
  if (wantedLevels_ == 0) Waiting().push_back(this);
  wantedLevels_ |= 1U << level;
  wantedFrame_ = Time::FrameCount();
}

// The picture is decoded whole again for any of its sizes. Once its full size is in, the smaller ones that no draw has
// taken are let go: a picture that is drawn large seldom comes to be drawn small.
void Texture::DecodeWanted() const {
  const unsigned wanted = std::exchange(wantedLevels_, 0);
  std::erase(Waiting(), this);
  try {
    TextureLevels sizes = TextureLevels::OfAsset(asset_, options_.premultiply);
    if (sizes.Width() != width_ || sizes.Height() != height_) {
      throw AssetError(fmt::format("The picture {} has changed since it was first decoded.", asset_));
    }
    UploadLevels(sizes, wanted);
  } catch (const AssetError& error) {
    Log::Warning("{} It is drawn at the sizes that it has.", error.what());
    asset_.clear();  // Not asked for again.
    return;
  }
  if (wanted & 1U) {
    for (int level = 1; level < kLevels; ++level) {
      if (!((drawnLevels_ | wanted) & 1U << level)) levels_[level] = {};
    }
  }
}

void Texture::DecodeNow(int level) const {
  if (levels_[level]) return;
  Want(level);
  if (wantedLevels_ != 0) DecodeWanted();
}

void Texture::StopWaiting() const {
  if (std::exchange(wantedLevels_, 0) != 0) std::erase(Waiting(), this);
}

void Texture::Upload(int level, int width, int height, const void* pixels) const {
  if (!levels_[level]) levels_[level] = GlObject(GlObject::Kind::Texture);
  glBindTexture(GL_TEXTURE_2D, Name(level));
  for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
    glTexParameteri(GL_TEXTURE_2D, filter, options_.smooth ? GL_LINEAR : GL_NEAREST);
  }
  for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
    glTexParameteri(GL_TEXTURE_2D, axis, options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

int Texture::LevelFor(float pixelsPerUnit) const {
  // Bilinear filtering stays calm up to nearly two texels a pixel.
  constexpr float kMostTexelsPerPixel = 1.9f;
  int level = 0;
  float texels = options_.texelsPerUnit;
  for (; level + 1 < kLevels && texels > pixelsPerUnit * kMostTexelsPerPixel; ++level) texels /= 2;
  return level;
}

int Texture::LevelToDraw(float pixelsPerUnit, bool now) const {
  const int level = LevelFor(pixelsPerUnit);
  if (!levels_[level]) now ? DecodeNow(level) : Want(level);
  if (levels_[level]) {
    drawnLevels_ |= 1U << level;
    return level;
  }
  for (int distance = 1; distance < kLevels; ++distance) {
    if (level + distance < kLevels && levels_[level + distance]) return level + distance;
    if (level - distance >= 0 && levels_[level - distance]) return level - distance;
  }
  return level;
}

Image Texture::ReadPixels() const {
  DecodeNow(0);
  Image image(width_, height_);
  const ReadingFrom reading(Name());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
  return image;
}

void Texture::CopyFrom(const Texture& source, glm::ivec2 sourceCorner, glm::ivec2 size, glm::ivec2 corner) {
  source.DecodeNow(0);
  const ReadingFrom reading(source.Name());
  glBindTexture(GL_TEXTURE_2D, Name());
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, sourceCorner.x, sourceCorner.y, size.x, size.y);
}

RenderTarget::RenderTarget(int width, int height) : Texture(width, height), framebuffer_(GlObject::Kind::Framebuffer) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.Name());
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name(), 0);
  constexpr GLfloat kNothing[4] = {};
  glClearBufferfv(GL_COLOR, 0, kNothing);
}

}  // namespace kelmo
