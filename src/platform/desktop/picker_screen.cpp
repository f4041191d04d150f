#include "platform/desktop/picker_screen.h"

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/models/models.h"

namespace kelmo {
namespace {

constexpr std::string_view kModel = "photos/picker";
// Three to a row, each wider than two cells of the game, so that a small finger cannot miss.
constexpr size_t kColumns = 3;
constexpr float kPitch = 3.9f;
constexpr float kMargin = 0.45f;
constexpr float kCardScale = 1.45f;
constexpr float kPictureSize = 2.2f;  // Inside a card of its own scale.
constexpr float kSheetDepth = 5;

// The meadow of the world-select screen, quieter: its sky and hills, and a strip of grass.
constexpr float kMeadowDepth = 9;
constexpr float kGrassHeight = 0.7f;
constexpr float kStripWidth = 8;  // Of one piece of the hills or the grass.
struct SkyBand {
  float height;  // As a share of the view's.
  uint32_t color;
};
constexpr std::array kSky{SkyBand{0, 0xFFF0D2}, SkyBand{0.3f, 0xFFF0D2}, SkyBand{0.65f, 0xC6ECF5},
                          SkyBand{1, 0x8FD6F7}};

// As if stuck in by hand.
constexpr std::array kTilts{-2.f, 1.5f, -1.f, 2.f, 0.5f, -1.5f, 2.f};

// Smooths the edge of a tilted picture.
Image WithClearRim(const Image& picture) {
  Image rimmed(picture.Width() + 4, picture.Height() + 4);
  rimmed.Paste(picture, 2, 2);
  return rimmed;
}

void AddSky(SceneObject& meadow, const Rect& view) {
  auto mesh = std::make_shared<Mesh>();
  for (size_t i = 1; i < kSky.size(); ++i) {
    const float bottom = view.YMin() + kSky[i - 1].height * view.height;
    const float top = view.YMin() + kSky[i].height * view.height;
    for (Vertex& vertex : mesh->AddQuad({view.XMin(), bottom, view.width, top - bottom}))
      vertex.color = ToColor32(Rgb(kSky[vertex.position.y > bottom ? i : i - 1].color));
  }
  meadow.AddChild("Sky").Add<MeshRenderer>(mesh, std::make_shared<Material>(Shader::Load("gradient")));
}

void AddStrips(SceneObject& meadow, std::string_view model, const Rect& view, float depth) {
  for (float x = view.XMin(); x < view.XMax(); x += kStripWidth)
    Models::Build(model, &meadow).SetLocalPosition({x, view.YMin() + kGrassHeight, -depth});
}

}  // namespace

Vector2 PickerScreen::PlaceOf(size_t index) {
  const Vector2 cell(index % kColumns, index / kColumns);
  return {(cell.x - (kColumns - 1) / 2.f) * kPitch, View().YMax() - kMargin - (cell.y + 0.5f) * kPitch};
}

void PickerScreen::OnWake() {
  SceneObject& meadow = Object().AddChild("Meadow", kMeadowDepth * kForward);
  AddSky(meadow, View());
  AddStrips(meadow, "menus/hills", View(), 0.5f);
  AddStrips(meadow, "menus/ground", View(), 1);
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
  ShowDevelopedCards();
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
  const int cardPixels = RoundToInt(kCardScale * kPictureSize * PixelsPerUnit());
  // A card may work in what picking its photo may, so that every photo that can be placed shows: a progressive one
  // holds all of its coefficients while it is decoded. The worker decodes one at a time, which bounds the memory.
  for (size_t index = first; index < end; ++index) {
    if (!cards_.contains(index))
      cards_.emplace(index, Card{&AddCard(index), Album::Develop(photos_[index], cardPixels)});
  }
}

SceneObject& PickerScreen::AddCard(size_t index) {
  SceneObject& card = sheet_->AddChild("PickerPhoto", {PlaceOf(index), 0});
  card.SetLocalEuler({0, 0, kTilts[index % kTilts.size()]});
  card.SetLocalScale(Vector3(kCardScale));
  Models::BuildPart(kModel, "Print", card);
  MakeButton(card, [this, index] {
    picked_ = index;
    Close();
  });
  return card;
}

void PickerScreen::ShowDevelopedCards() {
  for (auto& [index, card] : cards_) {
    if (!card.print.IsDone()) continue;
    Album::Print print = card.print.Take();
    Album::NameIfTorn(print.torn, photos_[index]);
    const auto thumbnail = std::make_shared<Texture>(WithClearRim(print.picture));
    const Vector2 size = thumbnail->Size();
    SceneObject& picture = card.object->AddChild("Picture", -0.1f * kForward);
    picture.SetLocalScale({size * kPictureSize / std::max(size.x, size.y), 1});
    picture.Add<MeshRenderer>(Mesh::Quad(), Material::Card(thumbnail));
  }
}

}  // namespace kelmo
