#pragma once

#include "engine/graphics/mesh_renderer.h"

namespace kelmo {

// Keeps a debugging object that was left in a scene out of sight.
class DebugEnabler final : public Component {
  void OnWake() override { Object().SetActive(false); }
};

// Scrolls a renderer's texture by a step each frame.
class magicTest final : public Component {
 public:
  Handle<MeshRenderer> scrollObj;
  float speed = -0.25f;

 private:
  void OnUpdate() override {
    if (!scrollObj) return;
    Material& material = scrollObj->OwnMaterial();
    material.SetVector("_TilingAndOffset", material.GetVector("_TilingAndOffset") - Vector4(0, 0, speed, 0));
  }
};

}  // namespace kelmo
