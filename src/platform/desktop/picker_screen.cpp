#include "platform/desktop/picker_screen.h"

#include "engine/graphics/texture.h"
#include "engine/models/models.h"
#include "platform/desktop/album.h"

namespace kelmo {
namespace {

constexpr std::string_view kModel = "photos/picker";
constexpr Color kPage = Rgb(0xE4D9F6);
constexpr size_t kColumns = 4;
constexpr float kPitch = 2.8f;
constexpr float kMargin = 0.25f;
constexpr float kPictureSize = 2.2f;
constexpr float kSheetDepth = 5;

// As if stuck in by hand.
constexpr std::array kTilts{-2.f, 1.5f, -1.f, 2.f, 0.5f, -1.5f, 2.f};

// Smooths the edge of a tilted picture.
Image WithClearRim(const Image& picture) {
  Image rimmed(picture.Width() + 4, picture.Height() + 4);
  rimmed.Paste(picture, 2, 2);
  return rimmed;
}

}  // namespace

Vector2 PickerScreen::PlaceOf(size_t index) {
  const Vector2 cell(index % kColumns, index / kColumns);
  return {(cell.x - (kColumns - 1) / 2.f) * kPitch, View().YMax() - kMargin - (cell.y + 0.5f) * kPitch};
}

void PickerScreen::OnWake() {
  AddBackdrop(kPage);
  AddCloseButton();
  sheet_ = &Object().AddChild("Sheet", kSheetDepth * kForward);
  if (photos_.empty()) {
    Models::BuildPart(kModel, "Empty", *sheet_);
    return;
  }
  MakeScrollable(*sheet_, View().YMin() - (PlaceOf(photos_.size() - 1).y - kPitch / 2 - kMargin));
  KeepCardsNearView();
}

void PickerScreen::OnUpdate() {
  DeviceScreen::OnUpdate();
  KeepCardsNearView();
  DevelopNextCard();
}

void PickerScreen::KeepCardsNearView() {
  const float scrolled = sheet_->LocalPosition().y;
  const size_t first = kColumns * std::max(FloorToInt(scrolled / kPitch) - 1, 0);
  const size_t end = std::min(kColumns * (CeilToInt((scrolled + View().height) / kPitch) + 1), photos_.size());

  std::erase_if(cards_, [&](const auto& card) {
    const bool far = card.first < first || card.first >= end;
    if (far) card.second.object->Destroy();
    return far;
  });
  for (size_t index = first; index < end; ++index) {
    if (!cards_.contains(index)) cards_.emplace(index, Card{&AddCard(index)});
  }
}

SceneObject& PickerScreen::AddCard(size_t index) {
  SceneObject& card = sheet_->AddChild("PickerPhoto", {PlaceOf(index), 0});
  card.SetLocalEuler({0, 0, kTilts[index % kTilts.size()]});
  Models::BuildPart(kModel, "Print", card);
  MakeButton(card, [this, index] {
    picked_ = index;
    Close();
  });
  return card;
}

void PickerScreen::DevelopNextCard() {
  const auto next = std::ranges::find(cards_, false, [](const auto& card) { return card.second.developed; });
  if (next == cards_.end()) return;
  auto& [index, card] = *next;
  card.developed = true;

  const int mostPixels = RoundToInt(2 * kPictureSize * PixelsPerUnit());
  const auto thumbnail = std::make_shared<Texture>(WithClearRim(Album::Picture(photos_[index], mostPixels)));
  const Vector2 size = thumbnail->Size();
  SceneObject& picture = card.object->AddChild("Picture", -0.1f * kForward);
  picture.SetLocalScale({size * kPictureSize / std::max(size.x, size.y), 1});
  picture.Add<MeshRenderer>(Mesh::Quad(), Material::Card(thumbnail));
}

}  // namespace kelmo
