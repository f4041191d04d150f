#include "content/interface/game_layout.h"
#include "content/interface/round_button.h"
#include "content/photos/photo_modes.h"
#include "engine/animation/animator.h"
#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "interface/gui/buttons/method_call_button.h"
#include "sharing/photo_capture/photo_capture_controller.h"
#include "sharing/photo_capture/photo_composition.h"

namespace kelmo {
namespace {

using namespace GameLayout;

constexpr std::string_view kModel = "photos/viewfinder";
constexpr float kViewFinderDepth = kFrameDepth + 1;
constexpr float kPrintDepth = -3;
constexpr float kPrintSize = 5;
constexpr float kPastTheScreen = 2 * kHalfWidth;

// Each corner is the top left one, turned. With it comes a veil over the world beyond one side of the picture.
void BuildViewFinder(SceneObject& object) {
  struct Corner {
    const char* name;
    Vector2 position;
    float turn;
  };
  constexpr Corner kCorners[] = {{"TopLeftCorner", {-3.5f, 2.5f}, 0},
                                 {"BottomLeftCorner", {-3.5f, -2.5f}, 90},
                                 {"BottomRightCorner", {3.5f, -2.5f}, 180},
                                 {"TopRightCorner", {3.5f, 2.5f}, 270}};

  auto veil = std::make_shared<Mesh>();
  veil->AddQuad({0, 0, kPastTheScreen, kPastTheScreen}, {0, 0, 1, 1}, 0.1f);
  for (const auto& [name, position, turn] : kCorners) {
    SceneObject& corner = object.AddChild(name, {position, kViewFinderDepth});
    corner.SetLocalEuler({0, 0, turn});
    corner.AddChild("Veil").Add<MeshRenderer>(veil, Material::Card(nullptr, Rgb(0xEAF4FF, 0.5f)));
    AddCard(corner, kModel, "Bracket");
  }
  AddCard(object, kModel, "Center", kViewFinderDepth * kForward);
}

// The preview's origin is on the album button, so that shrinking it puts the photo away there.
MethodCallButton& BuildPreview(SceneObject& object) {
  SceneObject& shade = object.AddChild("Shade", (kViewFinderDepth - 0.5f) * kForward);
  shade.SetLocalScale({Vector2(kPastTheScreen), 1});
  shade.Add<MeshRenderer>(Mesh::Quad(), Material::Card(nullptr, Rgb(0x8FC4F2, 0.8f)));

  const Vector2 album(kButtonX, kHalfWidth / Screen::Aspect() - kButtonInset - kAlbumButtonRow * kButtonPitch);
  SceneObject& preview = object.AddChild("Preview", {album, kPrintDepth});
  SceneObject& print = preview.AddChild("PhotoFrame", {-album, 0});
  AddCard(print, "photos/print", "Paper", 0.1f * kForward);
  AddCard(print, "photos/print", "Rim", -0.05f * kForward);
  SceneObject& image = print.AddChild("PhotoImage");
  image.SetLocalScale({kPrintSize, kPrintSize, 1});
  image.Add<MeshRenderer>(Mesh::Quad(), Material::Card());

  // A touch anywhere will do; the button is there to say that one is wanted.
  SceneObject& button = print.AddChild("DismissButton", {kPrintSize / 2 + 1.4f, -1.7f, -0.1f});
  SceneObject& look = button.AddChild("Tick");
  look.SetLocalScale(1.3f);
  BuildRoundButton(look, {"Place"});
  auto& dismiss = button.Add<MethodCallButton>();
  dismiss.sphere.radius = kPastTheScreen;
  dismiss.touchPriority = TouchPriority::GUI_OVERLAY;
  dismiss.Positioner.StaysInPlace = true;
  return dismiss;
}

}  // namespace

PhotoCaptureController& BuildPhotoCapture(SceneObject& object) {
  // Beside the code, in the band under the picture.
  auto& controller = object.Add<PhotoCaptureController>(
      PhotoLogo{Image::Load("art/photos/logo.png"), ScreenshotLogoPositionSpecifier::BottomRight, {4, 12}});
  BuildViewFinder(object);
  BuildPreview(object).MethodToCall = {[&controller] { controller.OnPhotoDismissed(); }};
  object.Add<Animator>().Load("photos/print");
  return controller;
}

}  // namespace kelmo
