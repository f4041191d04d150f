/*
 * Gives the GUIManager what it needs for taking and placing photos: the frame around the screen
 * with a colour for each mode, the salt image and the controllers of both modes.
 */
#include "content/photos/photo_modes.h"

#include "content/interface/game_layout.h"
#include "content/photos/salt_image.h"
#include "engine/graphics/screen.h"
#include "engine/models/models.h"
#include "interface/gui/gui_manager.h"
#include "sharing/photo_capture/photo_frame_controller.h"

namespace kelmo {
namespace {

constexpr std::string_view kFrameModel = "photos/screen_frame";
constexpr float kFrameWidth = 0.14f;

// Each bar is laid along the top edge and then turned to its own. It brings the rounding of one corner with it.
PhotoFrameController& BuildFrame(SceneObject& object) {
  // A copy, so that recolouring the frame leaves the shared material alone; the four bars share it
  // and change together.
  const auto material = std::make_shared<Material>(*Models::SharedMaterial(kFrameModel));
  // Half the size inside the frame: with a half width of 10 and an aspect of 2 it is 9.86 by 4.86,
  // and the top bar is 20 long.
  Vector2 inner = Vector2(1, 1 / Screen::Aspect()) * GameLayout::kHalfWidth - kFrameWidth;
  float turn = 0;
  for (const char* name : {"TopFrame", "LeftFrame", "BottomFrame", "RightFrame"}) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*Models::CardMesh(kFrameModel, "Bar"),
                 Compose({0, inner.y, 0}, {}, {2 * (inner.x + kFrameWidth), kFrameWidth, 1}));
    mesh->Append(*Models::CardMesh(kFrameModel, "Corner"), Vector3(inner, 0));
    SceneObject& bar = object.AddChild(name);
    bar.SetLocalEuler({0, 0, turn});
    bar.Add<MeshRenderer>(mesh, material);
    turn += 90;
    // A quarter turn swaps width and height, so in that example the left bar lies 9.86 out and is
    // 10 long.
    std::swap(inner.x, inner.y);
  }
  return object.Add<PhotoFrameController>(material);
}

}  // namespace

void BuildPhotoModes(SceneObject& screen, GUIManager& gui) {
  gui.SaltImage = std::make_shared<Image>(MakeSaltImage());
  gui.PhotoCaptureModeFrameColor = Rgb(0x4C8BE0);
  gui.PhotoPlacementModeFrameColor = Rgb(0xA98AD9);
  gui.PhotoFrame = &BuildFrame(screen.AddChild("PhotoModeFrame", GameLayout::kFrameDepth * kForward));
  gui.PhotoCaptureController = &BuildPhotoCapture(screen.AddChild("PhotoCapture"));
  gui.PhotoPlacementController = &BuildPhotoPlacement(screen.AddChild("PhotoPlacement"));
}

}  // namespace kelmo
