/*
 * Builds the finished photo and reads its code back. On the way out, RecordArea lists what stands
 * in the area, CreateBlockCodeImage turns that record into a picture, and CompositeScreenshot lays
 * it on paper with the view and the logo. ReadAreaFromPhoto goes the other way through the same
 * serializer, which also takes the salt image in both directions.
 */
#include "sharing/photo_capture/photo_composition.h"

#include "characters/collision/collision_system.h"
#include "characters/collision/lent_jelly.h"
#include "characters/objects/jelly_object.h"
#include "engine/io/log.h"
#include "sharing/block_code/block_code.h"
#include "sharing/block_code/payload_layers.h"
#include "sharing/photo_capture/texture_blitter.h"
#include "world/jellies.h"
#include "world/jelly/jelly_controller.h"

namespace kelmo {
namespace {

constexpr int kCodeMargin = 12;
constexpr Color32 kPaper = ToColor32(Rgb(0xFFF6E3));

// The code sits in a tray like a row of sweets, its rim the colour that shows between them.
struct Tray {
  static constexpr Color kRim = Rgb(0xF0DDB8);
  static constexpr Color kUnderside = Rgb(0xE2C799);
  static constexpr int kRimWidth = 6;
  // A view of 7 by 5 is 457 rows high and so starts at row 183 of 640; a change of the photo's
  // size or the view's shape calls for a new value.
  static constexpr int kTop = 181;  // The picture of the world starts two rows above.
  static constexpr int kUndersideDepth = 3;
  static constexpr float kRadius = 9;
};

// Soft at its rounded edge, where it covers a pixel only in part.
void FillRoundedBox(Image& photo, glm::ivec2 min, glm::ivec2 max, float radius, const Color& color) {
  const glm::vec2 innerMin = glm::vec2(min) + radius;
  const glm::vec2 innerMax = glm::vec2(max) - radius;
  for (int y = std::max(min.y, 0); y < std::min(max.y, photo.Height()); ++y) {
    for (int x = std::max(min.x, 0); x < std::min(max.x, photo.Width()); ++x) {
      const glm::vec2 pixel = glm::vec2(x, y) + 0.5f;
      const glm::vec2 beyond = glm::max(glm::max(innerMin - pixel, pixel - innerMax), 0.f);
      // With a radius of 9, a pixel centre 8.5 or less beyond the inner box is fully covered, one
      // at 9 is half covered and one at 9.5 not at all. Along the straight sides the outermost
      // pixels lie at 8.5, so those stay sharp.
      const float covered = std::clamp(radius + 0.5f - glm::length(beyond), 0.f, 1.f);
      Color32& target = photo.At(x, y);
      target = ToColor32(glm::mix(ToColor(target), color, covered));
    }
  }
}

void AddTray(Image& photo, const Image& code) {
  const glm::ivec2 min = glm::ivec2(kCodeMargin - Tray::kRimWidth);
  const glm::ivec2 max(kCodeMargin + code.Width() + Tray::kRimWidth, Tray::kTop);
  // The underside goes first and three rows lower, so the rim drawn over it leaves just a strip
  // showing below.
  FillRoundedBox(photo, min - glm::ivec2(0, Tray::kUndersideDepth), max - glm::ivec2(0, Tray::kUndersideDepth),
                 Tray::kRadius, Tray::kUnderside);
  FillRoundedBox(photo, min, max, Tray::kRadius, Tray::kRim);
}

void AddLogo(Image& photo, const PhotoLogo& logo) {
  using enum ScreenshotLogoPositionSpecifier;
  if (logo.Position == Center) return;
  const glm::ivec2 near(logo.Offset);
  // Mirrors the offset to the opposite edges: a logo 100 wide with an offset of 12 starts at 640 -
  // 100 - 12 = 528.
  const glm::ivec2 far = kPhotoSize - glm::ivec2(logo.Picture.Width(), logo.Picture.Height()) - near;
  const bool left = logo.Position == TopLeft || logo.Position == BottomLeft;
  const bool bottom = logo.Position == BottomLeft || logo.Position == BottomRight;
  TextureBlitter::Blit(photo, logo.Picture, left ? near.x : far.x, bottom ? near.y : far.y, true);
}

}  // namespace

CompactEncodedAreaData RecordArea(const Rect& area) {
  CompactEncodedAreaData record;
  record.Reset(area);
  Jellies::CollisionSystem().VisitCollidersWithinRect(
      area, CollisionLayerMask::ObjectsAndJelliesMask, [&](ICollider& collider) {
        if (const auto* object = collider.OwnerAs<JellyObject>()) {
          record.Add(*object);
        } else if (const LentJelly jelly = TakeLentJelly(collider)) {
          record.Add(*jelly);
        } else {
          // Other owners are logged and left out of the record, without stopping the photo.
          const IColliderOwner& owner = collider.Owner();
          Log::Error("object not being captured by photo: {}", typeid(owner).name());
        }
      });
  return record;
}

// The record is a copy because the serializer is bound to a record it can also fill, as in
// ReadAreaFromPhoto. The payload starts as zeros, so bytes that are not written have a fixed
// value.
Image CreateBlockCodeImage(CompactEncodedAreaData record, const Image& saltImage) {
  BlockCode::Encoder::Payload payload{};
  KelmoBlockCodeSerializer::Create(record, saltImage)->WriteBuffer(payload);
  return BlockCode::Encoder::CreateImageData(BlockCode::Encoder::Encode(payload));
}

Image CompositeScreenshot(const Image& view, const PhotoLogo& logo, const Image& code) {
  Image photo(kPhotoSize, kPhotoSize, kPaper);
  // Rows count from the bottom, so this puts the view's upper edge at the top of the photo.
  TextureBlitter::Blit(photo, view, 0, kPhotoSize - view.Height(), false);
  AddTray(photo, code);
  AddLogo(photo, logo);
  // The code is drawn last, so neither the tray nor a large logo can cover it.
  TextureBlitter::Blit(photo, code, kCodeMargin, kCodeMargin, false);
  return photo;
}

std::optional<CompactEncodedAreaData> ReadAreaFromPhoto(std::span<const uint8_t> file, const Image& saltImage) {
  CompactEncodedAreaData record;
  const auto layers = KelmoBlockCodeSerializer::Create(record, saltImage);
  Bytes payload(layers->CalculateRequiredBufferSize());
  // The order matters: decoding fills the payload, ReadBuffer fills the record from it, and only
  // then can the record be checked. A failure at any step gives an empty result.
  if (BlockCode::Decoder::DecodeImage(file, payload) <= 0 || !layers->ReadBuffer(payload) || !record.IsPlaceable())
    return {};
  return record;
}

}  // namespace kelmo
