/*
 * Assembles the start screen as a tree under one root object and returns the StartScreen component
 * on that root. The component is added first; the helpers then hang the title, the clouds, the
 * play button and the photo import beneath it, and it keeps pointers to them. The clouds and the
 * rays behind the logo move by clips from one backdrop file, while the play button is given the
 * caller's music beats.
 */
#include "content/interface/round_button.h"
#include "content/menus/menu_parts.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/io/files.h"
#include "engine/models/models.h"
#include "engine/scene/hit_shape.h"
#include "interface/layout/aspect_ratio_mover.h"
#include "sharing/menus/photo_import_tutorial_button.h"
#include "sharing/menus/play_button.h"
#include "sharing/menus/start_screen.h"
#include "world/animators/small_animators.h"
#include "world/audio/music_beats.h"
#include "world/audio/sounds.h"

namespace kelmo {
namespace {

constexpr std::string_view kTutorialPhoto = "photos/tutorial.png";
constexpr float kButtonRadius = 0.8f;  // A little more than is drawn.
constexpr float kRaysDepth = 45;
constexpr float kCloudsDepth = 40;

void Sway(SceneObject& object, float degrees, float speed) {
  auto& bop = object.Add<BopAnimation>();
  bop.bopAmount = degrees;
  bop.speed = speed;
}

void PlayLoop(SceneObject& model, std::string_view clip) {
  auto& player = model.Add<ClipPlayer>();
  player.AddClip(*ClipFile::Load("menus/backdrop").Find(clip));
  player.Play(clip);
}

void BuildTitle(StartScreen& screen) {
  SceneObject& logo = Models::Build("menus/title", &screen.Object());
  screen.Logo = &logo;
  screen.LogoVimo = &logo.Part("Vimo");
  // The model numbers its letters from one: LogoLetters[0] is the part Letter1.
  for (size_t i = 0; i < StartScreen::kLetterCount; ++i)
    screen.LogoLetters[i] = &logo.Part(fmt::format("Letter{}", i + 1));

  screen.eyeAnimation = &logo.Add<ClipPlayer>();
  screen.eyeAnimation->AddClips("menus/title");
  for (const AnimationClip& clip : ClipFile::Load("menus/title").Clips()) screen.eyeAnimationNames.push_back(clip.name);

  // The rays hang from the logo, so they follow when it moves or scales; the clouds hang from the
  // root.
  screen.StarQuad = &AddCard(logo, "menus/rays", "Rays", kRaysDepth * kForward).Object();
  PlayLoop(*screen.StarQuad, "Turn");
}

// The beat and the sway go on the card, a child, so the hit sphere on the parent stays still under
// a moving picture.
PlayButton& BuildPlayButton(SceneObject& screen, MusicBeats& beats) {
  SceneObject& object = screen.AddChild("PlayButton");
  object.Add<HitSphere>(kButtonRadius);
  SceneObject& card = AddCard(object, "menus/buttons", "Play").Object();
  card.Add<BeatButton>(beats);
  Sway(card, 4, 2.5f);
  return object.Add<PlayButton>();
}

// The card is a sixth of the photo's width across: drawn from the whole photo, its code would shimmer.
std::shared_ptr<Texture> PreviewOf(std::string_view photoPath) {
  // Halving stops at the first width that is no more than this: 1024 goes through 512 and 256 to
  // 128. A photo that is already narrow enough is kept as it is.
  constexpr int kPreviewWidth = 160;
  Image picture = Image::Load(photoPath);
  while (picture.Width() > kPreviewWidth) picture = picture.Halved();
  return std::make_shared<Texture>(std::move(picture));
}

SceneObject& BuildPhotoPreview(SceneObject& parent, const std::shared_ptr<Texture>& photo) {
  // Halfway from the centre to the bottom edge and a little up: a half height of 5 gives y = -2.4.
  SceneObject& preview = parent.AddChild("PhotoPreview", {-1.4f, -MenuHalfSize().y / 2 + 0.1f, 1});
  SceneObject& card = AddCard(preview, "menus/buttons", "Print").Object();
  SceneObject& picture = card.AddChild("Picture", -0.1f * kForward);
  picture.SetLocalScale(1.4f);
  picture.Add<MeshRenderer>(Mesh::Quad(), Material::Card(photo));
  preview.SetLocalEuler({0, 0, 8});
  preview.SetLocalScale(0.8f);
  return preview;
}

// The preview is a sibling of the button, so scaling the button leaves it alone. Only the preview
// gets the reduced copy.
SceneObject& BuildPhotoImport(SceneObject& screen) {
  SceneObject& group = screen.AddChild("PhotoImport");
  auto& button = group.AddChild("PhotoImportButton").Add<PhotoImportTutorialButton>();
  AddCard(button.Object(), "menus/buttons", "Import");
  button.sphere.radius = kButtonRadius;
  button.onButtonPressedSound = &SAEffect::Named("PlayButton");
  button.TutorialPhoto = Texture::Load(kTutorialPhoto);
  button.PhotoPreview = &BuildPhotoPreview(group, PreviewOf(kTutorialPhoto));
  return button.Object();
}

}  // namespace

StartScreen& BuildStartScreen(const Camera& camera, MusicBeats& beats) {
  SceneObject& object = SceneObject::Create("StartScreen");
  object.SetPosition(kStartScreenX * kRight);
  object.Add<AspectRatioMover>().fix = AspectRatioMover::Fix::CALCULATE_ONLY;

  // Before the buttons, which take the size that it gives them as their own.
  auto& screen = object.Add<StartScreen>();
  // Kept by address, so the camera has to outlive the screen.
  screen._Camera = &camera;
  screen.maxScale = 1.08f;
  screen.minScale = 0.84f;
  // Steep, then gentle: 0.7 is reached at 0.2, and the last 0.3 takes until 0.55.
  screen.FadeInCurve = {{0, 0, Curve::Ease::Linear}, {0.2f, 0.7f}, {0.55f, 1}};
  // Starts and ends at zero, so the bounce leaves no offset behind.
  screen.BounceCurve = {{0, 0}, {0.3f, 0.42f}, {0.6f, -0.06f}, {0.8f, 0.08f}, {1, 0}};

  BuildTitle(screen);
  screen.Background = &Models::Build("menus/clouds", &object);
  screen.Background->SetLocalPosition(kCloudsDepth * kForward);
  PlayLoop(*screen.Background, "Drift");
  screen.PlayButton = &BuildPlayButton(object, beats);
  screen.PhotoTutorialButton = &BuildPhotoImport(object);
  return screen;
}

}  // namespace kelmo
