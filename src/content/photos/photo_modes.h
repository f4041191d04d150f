#pragma once

namespace kelmo {

class GUIManager;
class PhotoCaptureController;
class PhotoPlacementController;
class SceneObject;

// All that the game screen shows while a photo is taken or placed.
void BuildPhotoModes(SceneObject& screen, GUIManager& gui);

// Its two halves. Each is given a fresh object in the middle of the screen.
PhotoCaptureController& BuildPhotoCapture(SceneObject& object);
PhotoPlacementController& BuildPhotoPlacement(SceneObject& object);

}  // namespace kelmo
