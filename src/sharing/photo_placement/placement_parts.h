#pragma once

#include "engine/math/curve.h"

namespace kelmo {

class Animator;
class Camera;
class GameAlbumButton;
class MeshRenderer;
class SceneObject;

namespace PhotoPlacement {

// The preview's picture covers seven cells at this scale and zoom 1.
inline constexpr float kSevenCellScale = 23.f / 14;

// What the scene's builder supplies, all of it.
struct Parts {
  MeshRenderer* PlacementMesh = nullptr;  // Shows first the photo, then the preview.
  MeshRenderer* PlacementSearchBg = nullptr;
  float PlacementMeshScale = 1.62f;       // The photo's.
  SceneObject* PlacementFrame = nullptr;  // Seven units by five.
  GameAlbumButton* PlaceButton = nullptr;
  Animator* LoadingVisualiser = nullptr;    // The mascot.
  SceneObject* BackgroundButton = nullptr;  // Sends the mascot away after a search in vain.
  SceneObject* PhotoToStampEffect = nullptr;
  Animator* StampEffect = nullptr;
  Camera* PlacementCamera = nullptr;  // Renders only when asked to.
  Curve AppearAnimationCurve;
};

}  // namespace PhotoPlacement
}  // namespace kelmo
