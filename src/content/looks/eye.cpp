/*
 * Builds an eye from four pieces of ball skin: ball, pupil and two lids. Each is a cap mesh made
 * from one row of kCaps, and all eyes share the meshes and materials. BuildEyeball makes what is
 * seen and adds the clips, and BuildJellyEye puts the JellyEye component on top and points it at
 * the parts by name.
 */
#include "content/looks/looks.h"
#include "engine/animation/clip_player.h"
#include "engine/graphics/mesh_renderer.h"
#include "world/effects/jelly_eye.h"

namespace kelmo {
namespace {

constexpr float kBallRadius = 0.275f;
// Slightly larger than the ball, so that the lids pass over it without cutting into it.
constexpr float kLidRadius = 0.285f;

// A piece of a ball's skin, within some angle of an axis.
struct Cap {
  const char* name;
  Vector3 axis;
  // Measured from the axis to the rim, so 90 is half a ball.
  float degrees;
  float radius;
  Vector3 restAngles;
  const char* shading;
};

// From the back to the front.
constexpr Cap kCaps[] = {{"Ball", kForward, 90, kBallRadius, {}, "BALL"},
                         {"Pupil", kForward, 36, kBallRadius, {}, "PUPIL"},
                         {"LowerLid", {0, -1, 0}, 90, kLidRadius, JellyEye::kLowerLidOpen, "LID"},
                         {"UpperLid", kUp, 90, kLidRadius, JellyEye::kUpperLidOpen, "LID"}};

// uv is the point as seen along the axis, and uv2.x runs from 0 at the pole to 1 at the rim.
Mesh MakeCapMesh(const Cap& cap) {
  constexpr int kSegments = 20;
  // One ring for every 18 degrees: 5 for a cap of 90, 2 for the pupil's 36.
  const int rings = CeilToInt(cap.degrees / 18);
  // The axis must not run along kRight, or this would be zero and the cap would collapse.
  const Vector3 across = glm::cross(cap.axis, kRight);
  std::vector<Vertex> vertices;
  std::vector<Mesh::Index> triangles;
  for (int ring = 0; ring <= rings; ++ring) {
    const float outwards = static_cast<float>(ring) / static_cast<float>(rings);
    const float tilt = glm::radians(cap.degrees) * outwards;
    for (int segment = 0; segment < kSegments; ++segment) {
      const float turn = 2 * kPi * static_cast<float>(segment) / kSegments;
      const Vector2 flat = Vector2(std::cos(turn), std::sin(turn)) * std::sin(tilt);
      const Vector3 normal = kRight * flat.x + across * flat.y + cap.axis * std::cos(tilt);
      vertices.push_back({normal * cap.radius, normal, flat, {outwards, 0}});
      if (ring == 0) continue;
      const Mesh::Index here = ring * kSegments + segment;
      // The last segment joins back to the first, so the ring needs no doubled vertices.
      const Mesh::Index next = ring * kSegments + (segment + 1) % kSegments;
      triangles.insert(triangles.end(), {here - kSegments, here, next, here - kSegments, next, next - kSegments});
    }
  }
  return {std::move(vertices), std::move(triangles)};
}

struct Skin {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
};

// Keeps the order of kCaps, as BuildEyeball pairs the two by index.
std::vector<Skin> MakeSkins() {
  std::vector<Skin> skins;
  for (const Cap& cap : kCaps) {
    auto material = std::make_shared<Material>(Shader::Load("eye", cap.shading));
    material->queue = Material::kBlendedQueue;
    material->blend = Material::Blend::Premultiplied;
    material->cullBack = true;
    skins.push_back({std::make_shared<Mesh>(MakeCapMesh(cap)), std::move(material)});
  }
  return skins;
}

}  // namespace

void BuildEyeball(SceneObject& object) {
  static const std::vector<Skin> skins = MakeSkins();

  // Like the figures, it is modelled facing +z and turned to the camera.
  SceneObject& turned = object.AddChild("Turned");
  turned.SetLocalEuler({0, 180, 0});
  SceneObject& root = turned.AddChild("EyeRoot");
  for (size_t i = 0; i < skins.size(); ++i) {
    SceneObject& part = root.AddChild(kCaps[i].name);
    part.SetLocalEuler(kCaps[i].restAngles);
    // The parts blend, so their order matters. The offset falls from 0 for the ball to -0.003 for
    // the upper lid, which puts later caps in front.
    part.Add<MeshRenderer>(skins[i].mesh, skins[i].material).SortBy(object, -0.001f * static_cast<float>(i));
  }
  object.Add<ClipPlayer>().AddClips("jellies/eye");
}

JellyEye& BuildJellyEye(SceneObject& object) {
  // Must come first: it adds the ClipPlayer and the named parts looked up below.
  BuildEyeball(object);
  auto& eye = object.Add<JellyEye>();
  eye.animation = object.Get<ClipPlayer>();
  eye.EyeRootTrans = &object.Part("EyeRoot");
  eye.EyeLidUpperTrans = &object.Part("UpperLid");
  eye.EyeLidLowerTrans = &object.Part("LowerLid");
  eye.PupilTrans = &object.Part("Pupil");
  return eye;
}

}  // namespace kelmo
