/*
 * Builds the objects for placing a photo and hands them to a PhotoPlacementController. Each helper
 * dresses one object, and most return the component that the controller needs from it;
 * BuildPhotoPlacement makes the objects, gathers the results in a Parts and adds the controller
 * last. Animators load their clips only once the parts below them exist, because loading looks up
 * the objects that the clips move and records their rest poses. Depth sorts the layers, from the
 * back: search background, picture, frame, sparkle.
 */
#include "content/interface/game_layout.h"
#include "content/interface/round_button.h"
#include "content/photos/photo_modes.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "engine/particles/particle_system.h"
#include "engine/text/label.h"
#include "interface/gui/buttons/method_call_button.h"
#include "interface/localisation/ui_localised_text.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "sharing/photo_placement/photo_placement_controller.h"

namespace kelmo {
namespace {

using namespace GameLayout;
using PhotoPlacement::kSevenCellScale;

constexpr std::string_view kFrameModel = "photos/placement_frame";
constexpr float kPictureDepth = kFrameDepth + 1;
// Edge of the unscaled picture. At a scale of kSevenCellScale it comes out 7 units wide.
constexpr float kPictureEdge = 7 / kSevenCellScale;
// Width in units, not a scale: divided by kPictureEdge it gives the scale at which the picture is
// 5.6 units wide.
constexpr float kSearchedPhotoSize = 5.6f;
constexpr float kPastTheScreen = 2 * kHalfWidth;

// Plays an effect from its start whenever its object is activated.
class Burst final : public Component {
 public:
  explicit Burst(std::string_view effect) : effect_(effect) {}

 private:
  void OnWake() override { Object().Add<ParticleSystem>().Load(effect_); }
  void OnEnable() override {
    // Cleared first, so that particles left over from an earlier activation do not mix with the
    // new burst.
    Object().Get<ParticleSystem>()->StopAndClear();
    Object().Get<ParticleSystem>()->Play();
  }

  // Only a view, so the text must outlive the component. The effects named here are literals,
  // which do.
  std::string_view effect_;
};

MeshRenderer& BuildPicture(SceneObject& object) {
  auto square = std::make_shared<Mesh>();
  // Centred on the origin, so the picture grows and shrinks about its middle.
  square->AddQuad(Rect::Around({}, Vector2(kPictureEdge)));
  return object.Add<MeshRenderer>(square, Material::Card());
}

MeshRenderer& BuildSearchBackground(SceneObject& object) {
  object.SetLocalScale({Vector2(kPastTheScreen), 1});
  return object.Add<MeshRenderer>(Mesh::Quad(), Material::Card(nullptr, Rgb(0xCDB9F0, 0.9f)));
}

// Under the picture's object, and so always of the preview's size.
Animator& BuildStamp(SceneObject& object) {
  // Undoes the picture's scale: under a picture at kSevenCellScale the stamp is back at 1, and its
  // own measures, such as the 7 by 5 glow, are in plain units.
  object.SetLocalScale({Vector2(1 / kSevenCellScale), 1});
  AddCard(object, kFrameModel, "Outline");
  SceneObject& glow = object.AddChild("Glow", 0.05f * kForward);
  glow.SetLocalScale({7, 5, 1});
  glow.Add<MeshRenderer>(Mesh::Quad(), Material::Card());
  object.Add<Burst>("PhotoStamp");
  auto& animator = object.Add<Animator>();
  animator.Load("photos/stamp");
  return animator;
}

// For the grown-up who is asked why nothing happened.
void BuildNotice(SceneObject& object) {
  AddCard(object, "photos/notice", "Sign");
  // The label's size is in pixels, so 0.24 units have to be converted: at 100 pixels per unit they
  // make 24. The factor is taken once, from the screen's size at the time of building.
  const float pixelsPerUnit = Screen::Size().x / (2 * kHalfWidth);
  SceneObject& words = object.AddChild("Words", -0.1f * kForward);
  words.Add<Label>(TextStyle{.size = RoundToInt(0.24f * pixelsPerUnit), .color = Rgb(0x3B2C4A)}, pixelsPerUnit,
                   TextAnchor::MiddleCenter);
  words.Add<UILocalisedText>();
  // Hidden before BuildVisualiser loads the clips. If one of them shows the notice, hidden is then
  // the rest state it returns to.
  object.SetActive(false);
}

Animator& BuildVisualiser(SceneObject& object) {
  Models::Build("photos/wimble", &object).SetLocalPosition({4.5f, -1.2f, 0});
  BuildNotice(object.AddChild("Notice", {0, 1.9f, 1}));
  auto& animator = object.Add<Animator>();

  auto& background = object.AddChild("BackgroundButton").Add<MethodCallButton>();
  background.sphere.radius = kPastTheScreen;
  background.touchPriority = TouchPriority::INVENTORY;  // The close button and the album still work.
  background.Positioner.StaysInPlace = true;
  // Holds a reference to the animator on the parent object, so it must not be called once that
  // animator is gone.
  background.MethodToCall = {[&animator] { animator.SetTrigger("dismiss"); }};

  // After the model, the notice and the button, since a clip can move only parts that can be found
  // by now.
  animator.Load("photos/wimble");
  return animator;
}

// Large, where the zoom button and the shutter are in the other modes.
GameAlbumButton& BuildPlaceButton(SceneObject& object) {
  object.SetLocalPosition((kButtonX - 0.3f) * kRight);
  object.SetLocalScale(1.5f);
  BuildRoundButton(object, {"Place"});
  auto& button = object.Add<GameAlbumButton>(GameAlbumButton::Mode::Place);
  button.sphere.radius = kButtonPitch / 2;
  button.Positioner.UseBounds = false;
  // Counted in button pitches: 1.4 rows less than the album button's row, plus the inset, all
  // negated.
  button.Positioner.offset = -kButtonInset - (kAlbumButtonRow - 1.4f) * kButtonPitch;
  button.Positioner.moveWithSafeAreaBasedOnPositionX = true;
  button.Positioner.forceMoveWithSafeAreaDown = true;
  return button;
}

Camera& BuildCamera(SceneObject& object) {
  object.SetPosition({0, 0, -20});
  auto& camera = object.Add<Camera>();
  camera.clearColor = {1, 1, 1, 0.33f};
  // Camera::RenderAll passes over a disabled camera, so this one adds nothing to the frame until
  // it is enabled.
  camera.SetEnabled(false);
  return camera;
}

}  // namespace

PhotoPlacementController& BuildPhotoPlacement(SceneObject& object) {
  SceneObject& picture = object.AddChild("PhotoImage", kPictureDepth * kForward);
  SceneObject& frame = object.AddChild("PlacementFrame", (kPictureDepth - 0.1f) * kForward);
  AddCard(frame, kFrameModel, "Outline");
  SceneObject& sparkle = object.AddChild("PhotoToStampEffect", (kPictureDepth - 0.2f) * kForward);
  sparkle.Add<Burst>("PhotoToStamp");

  // The initialisers run from top to bottom, and two rely on it: BackgroundButton is looked up by
  // name after BuildVisualiser has made it. Moving it above LoadingVisualiser would search for an
  // object that does not exist yet.
  const PhotoPlacement::Parts parts{
      .PlacementMesh = &BuildPicture(picture),
      .PlacementSearchBg =
          &BuildSearchBackground(object.AddChild("PlacementSearchBg", (kPictureDepth + 0.5f) * kForward)),
      .PlacementMeshScale = kSearchedPhotoSize / kPictureEdge,
      .PlacementFrame = &frame,
      .PlaceButton = &BuildPlaceButton(object.AddChild("PlaceButton")),
      .LoadingVisualiser = &BuildVisualiser(object.AddChild("LoadingVisualiser", 3.f * kForward)),
      .BackgroundButton = &object.Part("BackgroundButton"),
      .PhotoToStampEffect = &sparkle,
      .StampEffect = &BuildStamp(picture.AddChild("stamp_effect", -0.3f * kForward)),
      .PlacementCamera = &BuildCamera(SceneObject::Create("PhotoPlacementCamera")),
      .AppearAnimationCurve = {{0, 0.05f}, {0.5f, 1.1f}, {0.78f, 0.97f}, {1, 1}},
  };
  auto& controller = object.Add<PhotoPlacementController>(parts);
  // The button and the controller need each other. The button is built first, as one of the parts,
  // and so learns of the controller only here.
  parts.PlaceButton->PhotoPlacementController = &controller;
  return controller;
}

}  // namespace kelmo
