#include "plugins/blockcode/code_reader.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <functional>

namespace kelmo::blockcode {
namespace {

// Brightness and two colour differences, which compression harms by different amounts.
using Tone = glm::vec3;
using Tones = std::array<Tone, kBlocks>;
using Inks = BlockInks;
using InkTones = std::array<Tone, kInks>;

constexpr int kSmallestPhoto = kPhotoSize / 4;
constexpr int kSearchSteps = 4;  // To each side.
constexpr float kSearchStep = 0.75f;
constexpr float kLeastLikeness = 0.7f;
constexpr size_t kPlacesTried = 3;
constexpr int kRounds = 5;

Tone ToTone(glm::vec3 rgb) {
  const float luma = glm::dot(rgb, {0.299f, 0.587f, 0.114f});
  return {luma, 0.564f * (rgb.z - luma), 0.713f * (rgb.x - luma)};
}

// How the inks are drawn, about zero, so that neighbours cancel out on average.
InkTones PureTones(const Look& look) {
  InkTones tones{};
  Tone mean(0);
  for (int ink = 0; ink < kInks; ++ink) {
    const std::uint32_t rgb = look.inks[ink];
    tones[ink] = ToTone(glm::vec3(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255) / 255.f);
    mean += tones[ink] / float{kInks};
  }
  for (Tone& tone : tones) tone -= mean;
  return tones;
}

// Between the four nearest pixels. The point is given as on a photo of the original size.
glm::vec3 ColorAt(const Photo& photo, glm::vec2 point) {
  const glm::vec2 size(photo.width, photo.height);
  const glm::vec2 at = glm::clamp(point * size / float{kPhotoSize} - 0.5f, glm::vec2(0), size - 2.f);
  const glm::ivec2 corner(at);
  const glm::vec2 share = at - glm::vec2(corner);
  const auto row = [&](size_t y) {
    const std::uint8_t* rgb = &photo.rgb[3 * (y * photo.width + corner.x)];
    return glm::mix(glm::vec3(rgb[0], rgb[1], rgb[2]), glm::vec3(rgb[3], rgb[4], rgb[5]), share.x);
  };
  return glm::mix(row(corner.y), row(corner.y + 1), share.y) / 255.f;
}

glm::vec2 CenterOf(int block) {
  return glm::vec2(kCodeLeft, kCodeTop) + (glm::vec2(block % kColumns, block / kColumns) + 0.5f) * float{kBlockSize};
}

// The middle of each block, which its neighbours have tinted least.
Tones Measure(const Photo& photo, glm::vec2 offset) {
  Tones tones;
  for (int block = 0; block < kBlocks; ++block) {
    glm::vec3 sum(0);
    for (const glm::vec2& step : {glm::vec2(-1, -1), {1, -1}, {-1, 1}, {1, 1}}) {
      sum += ColorAt(photo, CenterOf(block) + offset + step);
    }
    tones[block] = ToTone(sum / 4.f);
  }
  return tones;
}

// How well the brightness along the frame's place follows the frame's: their correlation, from -1 to 1.
float FrameLikeness(const Photo& photo, const Look& look, const InkTones& pure, glm::vec2 offset) {
  float count = 0;
  float products = 0;
  glm::vec2 sums(0);
  glm::vec2 squares(0);
  for (int block = 0; block < kBlocks; ++block) {
    if (!IsMark(look, block)) continue;
    // As far apart as Measure looks, so that an offset which would take that over a block's edge scores worse.
    const glm::vec2 center = CenterOf(block) + offset;
    const glm::vec2 pair(ToTone(ColorAt(photo, center - 1.f) + ColorAt(photo, center + 1.f)).x,
                         pure[FrameInk(block)].x);
    ++count;
    products += pair.x * pair.y;
    sums += pair;
    squares += pair * pair;
  }
  const glm::vec2 spread = glm::max(squares - sums * sums / count, 0.01f);
  return (products - sums.x * sums.y / count) / std::sqrt(spread.x * spread.y);
}

// The offsets from the code's usual place at which there seems to be a frame, the likeliest first. In a sharp picture
// many look alike, so nearness counts a little too.
std::vector<glm::vec2> FindFrame(const Photo& photo, const Look& look, const InkTones& pure) {
  std::vector<std::pair<float, glm::vec2>> found;
  for (int y = -kSearchSteps; y <= kSearchSteps; ++y) {
    for (int x = -kSearchSteps; x <= kSearchSteps; ++x) {
      const glm::vec2 offset = glm::vec2(x, y) * kSearchStep;
      const float likeness = FrameLikeness(photo, look, pure, offset);
      if (likeness > kLeastLikeness) found.emplace_back(likeness - 0.01f * glm::length(offset), offset);
    }
  }
  std::ranges::sort(found, std::greater(), [](const auto& place) { return place.first; });
  std::vector<glm::vec2> offsets(std::min(found.size(), kPlacesTried));
  for (size_t i = 0; i < offsets.size(); ++i) offsets[i] = found[i].second;
  return offsets;
}

// Right for the frame, and a first guess for the rest.
Inks FrameInks() {
  Inks inks{};
  for (int block = 0; block < kBlocks; ++block) inks[block] = FrameInk(block);
  return inks;
}

// How the inks look on one picture, learnt from the blocks whose ink is known or has been guessed.
class Palette {
 public:
  // From the frame alone.
  Palette(const Look& look, const InkTones& pure, const Tones& tones) : look_(look), pure_(pure) {
    LearnLooks(tones, FrameInks(), [&](int block) { return IsMark(look_, block); });
  }

  Palette(const Look& look, const InkTones& pure, const Tones& tones, const Inks& inks) : look_(look), pure_(pure) {
    LearnLooks(tones, inks, [](int) { return true; });
    LearnBleed(tones, inks);
  }

  // Guesses each block anew, allowing for the last guess at its neighbours.
  void Classify(const Tones& tones, Inks& inks) const {
    for (int block = 0; block < kBlocks; ++block) {
      if (IsMark(look_, block)) continue;
      const Tone own = tones[block] - bleed_ * Surroundings(inks, block);
      const auto misfit = [&](const Tone& look) { return glm::dot((own - look) * (own - look), trust_); };
      inks[block] = static_cast<Ink>(std::ranges::min_element(looks_, {}, misfit) - looks_.begin());
    }
  }

 private:
  // For a block between the top and bottom rows.
  Tone Surroundings(const Inks& inks, int block) const {
    const Tone left = block % kColumns == 0 ? Tone(0) : pure_[inks[block - 1]];
    const Tone right = (block + 1) % kColumns == 0 ? Tone(0) : pure_[inks[block + 1]];
    return left + right + pure_[inks[block - kColumns]] + pure_[inks[block + kColumns]];
  }

  // The frame has every ink, so no count is zero.
  void LearnLooks(const Tones& tones, const Inks& inks, const std::function<bool(int block)>& counts) {
    std::array<float, kInks> blocks{};
    looks_.fill(Tone(0));
    for (int block = 0; block < kBlocks; ++block) {
      if (!counts(block)) continue;
      looks_[inks[block]] += tones[block];
      ++blocks[inks[block]];
    }
    for (int ink = 0; ink < kInks; ++ink) looks_[ink] /= blocks[ink];
  }

  // A least-squares fit of what is left over against the surroundings. What even that leaves is noise.
  void LearnBleed(const Tones& tones, const Inks& inks) {
    constexpr float kLeast = 0.01f;
    Tone products(0);
    Tone aroundSquares(kLeast);
    Tone restSquares(0);
    for (int block = 0; block < kBlocks; ++block) {
      if (IsMark(look_, block)) continue;
      const Tone around = Surroundings(inks, block);
      const Tone rest = tones[block] - looks_[inks[block]];
      products += rest * around;
      aroundSquares += around * around;
      restSquares += rest * rest;
    }
    bleed_ = products / aroundSquares;
    trust_ = 1.f / glm::max(restSquares - bleed_ * products, kLeast);
  }

  const Look& look_;
  const InkTones& pure_;
  InkTones looks_{};
  Tone bleed_{0};        // The share of each neighbour's tone that shows in a block.
  Tone trust_{4, 1, 1};  // The inverse of each channel's noise.
};

Code ReadInks(const Look& look, const InkTones& pure, const Tones& tones) {
  Inks inks = FrameInks();
  Palette(look, pure, tones).Classify(tones, inks);
  for (int round = 0; round < kRounds; ++round) Palette(look, pure, tones, inks).Classify(tones, inks);

  Code code{};
  for (int block = 0, data = 0, extra = 0; block < kBlocks; ++block) {
    if (IsExtra(look, block)) {
      code.extra[extra++] = inks[block];
    } else if (!IsFrame(block)) {
      code.data[data++] = inks[block];
    }
  }
  return code;
}

}  // namespace

std::optional<Message> ReadCode(const Photo& photo) {
  if (std::min(photo.width, photo.height) < kSmallestPhoto) return {};
  for (const Look* look : {&kSweetsLook, &kCubeLook}) {
    const InkTones pure = PureTones(*look);
    for (const glm::vec2& offset : FindFrame(photo, *look, pure)) {
      if (auto message = FromInks(ReadInks(*look, pure, Measure(photo, offset)), *look)) return message;
    }
  }
  return {};
}

}  // namespace kelmo::blockcode
