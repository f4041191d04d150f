#include "content/interface/game_interface.h"

#include "content/characters/character_interface.h"
#include "content/interface/game_layout.h"
#include "content/interface/round_button.h"
#include "content/photos/photo_modes.h"
#include "engine/models/models.h"
#include "growth/online/my_kelmo_button.h"
#include "interface/gui/buttons/game_home_button.h"
#include "interface/gui/buttons/zoom_toggle_button.h"
#include "interface/gui/gui_camera.h"
#include "interface/gui/gui_manager.h"
#include "interface/layout/gui_notch_positioner.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "world/camera/fade_quad.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

using namespace GameLayout;

GUICamera& BuildCamera() {
  SceneObject& object = SceneObject::Create("GuiCamera");
  object.SetPosition({0, 0, -20});
  auto& camera = object.Add<Camera>();
  camera.orthographicSize = kHalfWidth;
  camera.order = 1;
  camera.clear = Camera::Clear::Nothing;
  camera.layerMask = MaskOf(Layer::UI);

  auto& projection = object.Add<WidthProjectionCamera>();
  object.Add<FadeQuad>();
  auto& guiCamera = object.Add<GUICamera>();
  guiCamera.Camera = &camera;
  guiCamera.WidthProjectionCamera = &projection;
  return guiCamera;
}

// Rows count from the top.
template <class Button, class... Args>
Button& AddButton(SceneObject& screen, const GUIManager& gui, std::string name, float x, float row, Args... args) {
  auto& button = screen.AddChild(std::move(name), x * kRight).Add<Button>(args...);
  button.camera = &gui.Camera();
  button.sphere.radius = kButtonPitch / 2;
  button.Positioner.UseBounds = false;
  button.Positioner.offset = -kButtonInset - row * kButtonPitch;
  button.Positioner.moveWithSafeAreaBasedOnPositionX = true;
  button.Positioner.forceMoveWithSafeAreaDown = true;
  return button;
}

void BuildHomeButton(SceneObject& screen, GUIManager& gui) {
  auto& home = AddButton<GameHomeButton>(screen, gui, "HomeButton", -kButtonX, 0);
  home.Icon = &BuildRoundButton(home.Object(), {"Home"});
  home.HomeMesh = home.Icon->GetMesh();
  home.BackMesh = Models::CardFront("interface/icons", "Back");
  AddBackIcon(home.Object(), {"Close"});
  gui.HomeButton = &home;
}

void BuildZoomButton(SceneObject& screen, GUIManager& gui) {
  auto& zoom = AddButton<ZoomToggleButton>(screen, gui, "ZoomButton", kButtonX, 1);
  BuildRoundButton(zoom.Object(), {"ZoomOut"});
  AddBackIcon(zoom.Object(), {"ZoomIn"});
  zoom.ShiftOffsetX = kInventoryShift;
  zoom.ShiftOffsetY = kButtonPitch;
  gui.ZoomToggleButton = &zoom;
}

void BuildPhotoButtons(SceneObject& screen, GUIManager& gui) {
  auto& photo = AddButton<GamePhotoButton>(screen, gui, "PhotoButton", kButtonX, 2);
  BuildRoundButton(photo.Object(), {"Camera"});
  photo.PhotoModeController = gui.PhotoCaptureController;
  photo.ShiftOffsetX = kInventoryShift;
  gui.PhotoButton = &photo;

  auto& album =
      AddButton<GameAlbumButton>(screen, gui, "AlbumButton", kButtonX, kAlbumButtonRow, GameAlbumButton::Mode::Album);
  BuildRoundButton(album.Object(), {"Album"});
  album.PhotoPlacementController = gui.PhotoPlacementController;
  gui.AlbumButton = &album;
}

}  // namespace

void BuildInterface(Jellies& root) {
  root.guiManager = std::make_unique<GUIManager>();
  GUIManager& gui = *root.guiManager;
  gui.GuiCamera = &BuildCamera();
  gui.PopupCurve = {{0, 0}, {0.65f, 1.12f}, {1, 1}};
  gui.BounceCurve = {{0, 0}, {0.12f, 0.22f}, {0.26f, 0}, {0.34f, 0.06f}, {0.42f, 0}};

  SceneObject& screen = SceneObject::Create("Interface");
  screen.SetLayer(Layer::UI);
  root.guiNotchPositioner = &screen.Add<GuiNotchPositioner>(gui.Camera());

  BuildToolbar(screen, gui);
  BuildHomeButton(screen, gui);
  BuildCharacterInterface(screen, gui);
  BuildZoomButton(screen, gui);
  BuildPhotoModes(screen, gui);
  BuildPhotoButtons(screen, gui);
  gui.MyKelmoButton = &AddButton<MyKelmoButton>(screen, gui, "MyKelmoButton", -kButtonX, 1);
}

}  // namespace kelmo
