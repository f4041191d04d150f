/*
 * Puts the settings and parents buttons in the top right corner and the promotion in the bottom
 * left, and reports their taps to the game as messages. Each tile has its own switch, from which
 * IsAnyShown() tells DeviceLayer whether to show the whole group. The promotion's tile is switched
 * on at once if its picture is already loaded, and otherwise when LoadPromo() has finished.
 */
#include "platform/desktop/home_tiles.h"

#include "engine/graphics/texture.h"
#include "engine/models/models.h"
#include "engine/scene/scenes.h"
#include "platform/desktop/download.h"
#include "platform/native_bridge.h"

namespace kelmo {
namespace {

constexpr std::string_view kIcons = "device/icons";
constexpr float kInset = 0.7f;
constexpr float kPitch = 1.2f;
constexpr float kPromoInset = 1.15f;
constexpr float kPromoPicture = 1.5f;

// The pointer itself is captured, not the text, so pass a string literal or something else that
// outlives the button.
std::function<void()> Report(const char* message) {
  return [message] { Scenes::PostMessage(NativeBridge::kListener, message); };
}

}  // namespace

void HomeTiles::OnWake() {
  // At 16:9 the view's corner is (7, 3.94), so the settings sit at (6.3, 3.24) and the parents'
  // button at 5.1 across.
  const Vector2 corner = View().Max() - kInset;
  settings_ = &AddRoundButton("SettingsTile", kIcons, "Settings", corner, Report("OnSettingsTap"));
  parents_ = &AddRoundButton("ParentsTile", kIcons, "Parents", corner - Vector2(kPitch, 0), Report("OnParentsTap"));

  promo_ = &Object().AddChild("PromoTile", {View().Min() + kPromoInset, 1});
  Models::BuildPart(kIcons, "PromoFrame", *promo_);
  promo_->AddChild("Picture", -0.1f * kForward).Add<MeshRenderer>(Mesh::Quad(), Material::Card());
  MakeButton(*promo_, Report("OnPromoTap"));

  for (SceneObject* tile : {settings_, parents_, promo_}) tile->SetActive(false);
}

bool HomeTiles::IsAnyShown() const {
  // Each tile's own switch is asked, because DeviceLayer turns their parent off by this answer;
  // counting the parent in would keep them hidden for good.
  return guiEnabled_ && (settings_->IsActiveSelf() || parents_->IsActiveSelf() || promo_->IsActiveSelf());
}

void HomeTiles::ShowPromo(bool shown, const std::string& imageAddress) {
  // Stops a picture still on its way, which would otherwise switch the tile on after it was hidden
  // or given another address.
  StopAllRoutines();
  promo_->SetActive(shown && !imageAddress.empty() && imageAddress == promoAddress_);
  if (shown && !promo_->IsActiveSelf()) StartRoutine(LoadPromo(imageAddress));
}

Routine HomeTiles::LoadPromo(std::string imageAddress) {
  std::optional<Image> image;
  co_await DownloadImage(imageAddress, image,
                         {.whose = "The promotion's picture", .shownSide = CeilToInt(kPromoPicture * PixelsPerUnit())});
  if (!image) co_return;

  const Vector2 shape(image->Width(), image->Height());
  // The longer side becomes 1.5 units: 600 by 300 pixels give 1.5 by 0.75, which at 100 pixels per
  // unit is resized to 150 by 75.
  const Vector2 size = shape * kPromoPicture / std::max(shape.x, shape.y);
  const glm::ivec2 pixels = glm::ceil(size * PixelsPerUnit());
  SceneObject& picture = promo_->Part("Picture");
  picture.SetLocalScale({size, 1});
  picture.Get<MeshRenderer>()->OwnMaterial().SetMainTexture(
      std::make_shared<Texture>(image->Resized(pixels.x, pixels.y)));
  // Set once the texture is in place, so that the address names the picture the tile really holds,
  // even after a later load fails.
  promoAddress_ = std::move(imageAddress);
  promo_->SetActive(true);
}

}  // namespace kelmo
