/*
 * Sets up a small scene for trying out touch, with a TestRoot, a main camera and three targets
 * side by side. Each target gets something to see, a hit shape and the component under test, all
 * on one object.
 */
#include "content/interface/touch_test_scene.h"

#include "content/interface/round_button.h"
#include "engine/graphics/camera.h"
#include "engine/scene/hit_shape.h"
#include "interface/touch/touch_playground.h"

namespace kelmo {
namespace {

SceneObject& AddTarget(std::string name, float x) {
  SceneObject& object = SceneObject::Create(std::move(name));
  object.SetPosition(x * kRight);
  return object;
}

SceneObject& AddBox(std::string name, float x, const Color& color) {
  SceneObject& object = AddTarget(std::move(name), x);
  object.Add<MeshRenderer>(Mesh::Quad(), Material::Card({}, color));
  object.Add<HitBox>(Vector3(1));
  return object;
}

}  // namespace

void BuildTouchTestScene() {
  SceneObject::Create("TestRoot").Add<TestRoot>();

  auto& camera = SceneObject::Create("Camera").Add<Camera>();
  camera.Object().SetPosition({0, 0, -10});
  camera.orthographicSize = 2.5f;
  camera.clearColor = Rgb(0x8FD6F7);
  camera.MakeMain();

  SceneObject& button = AddTarget("TestButton", -2.5f);
  BuildRoundButton(button, {"Place"});
  // BuildRoundButton adds no hit shape. A radius of 0.5 covers the plate, which is one unit
  // across.
  button.Add<HitSphere>(0.5f);
  button.Add<TestButton>();

  AddBox("TestObject", 0, kWhite).Add<TestObject>();
  AddBox("TestPinch", 2.5f, Rgb(0xF2635F)).Add<TestPinch>();
}

}  // namespace kelmo
