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

void AddLogo(Image& photo, const PhotoLogo& logo) {
  using enum ScreenshotLogoPositionSpecifier;
  if (logo.Position == Center) return;
  const glm::ivec2 near(logo.Offset);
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
          const IColliderOwner& owner = collider.Owner();
          Log::Error("object not being captured by photo: {}", typeid(owner).name());
        }
      });
  return record;
}

Image CreateBlockCodeImage(CompactEncodedAreaData record, const Image& saltImage) {
  BlockCode::Encoder::Payload payload{};
  KelmoBlockCodeSerializer::Create(record, saltImage)->WriteBuffer(payload);
  return BlockCode::Encoder::CreateImageData(BlockCode::Encoder::Encode(payload));
}

Image CompositeScreenshot(const Image& view, const PhotoLogo& logo, const Image& code) {
  Image photo(kPhotoSize, kPhotoSize, kPaper);
  TextureBlitter::Blit(photo, view, 0, kPhotoSize - view.Height(), false);
  AddLogo(photo, logo);
  TextureBlitter::Blit(photo, code, kCodeMargin, kCodeMargin, false);
  return photo;
}

std::optional<CompactEncodedAreaData> ReadAreaFromPhoto(std::span<const uint8_t> file, const Image& saltImage) {
  CompactEncodedAreaData record;
  const auto layers = KelmoBlockCodeSerializer::Create(record, saltImage);
  Bytes payload(layers->CalculateRequiredBufferSize());
  if (BlockCode::Decoder::DecodeImage(file, payload) <= 0 || !layers->ReadBuffer(payload) || !record.IsPlaceable())
    return {};
  return record;
}

}  // namespace kelmo
