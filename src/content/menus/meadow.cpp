/*
 * Builds the landscape behind both menu views: a sky gradient, strips of hills and ground, and
 * props read from a table. BuildMeadow places the ground line first, and the hills, ground and
 * props hang on it, so their heights count from there. Smaller depths are nearer to the camera.
 * Characters among the props get a Bystander, which keeps them moving by itself.
 */
#include "content/menus/menu_parts.h"
#include "engine/animation/clip_player.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/io/text_table.h"
#include "engine/math/random.h"
#include "engine/models/models.h"
#include "engine/scene/scene_object.h"

namespace kelmo {
namespace {

// All of it lies behind the grid's cells.
constexpr float kSkyDepth = 50;
constexpr float kHillsDepth = 30;
constexpr float kFirstPropDepth = 28;
// Each prop stands this much nearer than the last, the first at 27.75. The 63rd would be at 12.25,
// the last place behind the ground strips.
constexpr float kPropSpacing = 0.25f;
constexpr float kGroundDepth = 12;

constexpr float kGroundShare = 0.125f;  // Of the screen's height.
constexpr float kStripWidth = 8;        // Of one piece of the hills or the ground.
constexpr int kStrips = 4;
constexpr float kMeadowWidth = kStrips * kStripWidth;
// Centres the meadow between the two views: -8 - 16 = -24, so it reaches from -24 to 8. The views,
// 14 wide around -16 and 0, need -23 to 7.
constexpr float kMeadowLeft = kStartScreenX / 2 - kMeadowWidth / 2;

// A character who stands about, and now and then does something of its own.
class Bystander final : public Component {
  void OnStart() override { StartRoutine(PassTheTime()); }

  Routine PassTheTime() {
    // Greet is listed twice, so it comes up two times in five.
    static constexpr std::array kAntics{"Greet", "Greet", "Fidget", "LookAbout", "Dance"};
    constexpr float kBlend = 0.2f;
    ClipPlayer& player = *Object().Get<ClipPlayer>();
    for (;;) {
      player.CrossFade("Idle", kBlend);
      co_await Seconds(Random::Range(1.f, 4.f));
      const char* antic = Random::Pick(kAntics);
      player.CrossFade(antic, kBlend);
      // Every antic must be among the character's clips, as the result of FindClip is used
      // unchecked.
      co_await Seconds(player.FindClip(antic)->length);
    }
  }
};

void BuildSky(SceneObject& meadow) {
  struct Band {
    float height;  // As a share of the screen's.
    uint32_t color;
  };
  constexpr Band kBands[] = {{0, 0xFFF0D2}, {0.2f, 0xFFF0D2}, {0.5f, 0xC6ECF5}, {0.85f, 0x8FD6F7}, {1.4f, 0x78C6F5}};

  const float height = 2 * MenuHalfSize().y;
  auto mesh = std::make_shared<Mesh>();
  // Each band takes its lower colour from one row and its upper colour from the next, so
  // neighbours meet in the same colour. Share 0 is the screen's bottom edge, and 1.4 lies well
  // above the top.
  for (size_t i = 1; i < std::size(kBands); ++i) {
    const float bottom = (kBands[i - 1].height - 0.5f) * height;
    const float top = (kBands[i].height - 0.5f) * height;
    for (Vertex& vertex : mesh->AddQuad({kMeadowLeft, bottom, kMeadowWidth, top - bottom}))
      vertex.color = ToColor32(Rgb(kBands[vertex.position.y > bottom ? i : i - 1].color));
  }
  meadow.AddChild("Sky", kSkyDepth * kForward)
      .Add<MeshRenderer>(mesh, std::make_shared<Material>(Shader::Load("gradient")));
}

// The pieces start at x -24, -16, -8 and 0, so a model must reach 8 to the right of its origin.
void BuildStrips(SceneObject& ground, std::string_view model, float depth) {
  for (int i = 0; i < kStrips; ++i)
    Models::Build(model, &ground).SetLocalPosition({kMeadowLeft + kStripWidth * static_cast<float>(i), 0, depth});
}

void BuildProp(const TextTable::Field& line, SceneObject& view, float depth) {
  SceneObject& place = view.AddChild("Prop", {line.ToVector2(1), depth});
  // The scale is an optional fourth word. A negative one mirrors the prop without turning it
  // upside down: -0.8 gives -0.8 across and 0.8 upwards.
  const float scale = line.Size() > 3 ? line.Float(3) : 1;
  place.SetLocalScale({scale, std::abs(scale), 1});

  if (line.Key() == "object") {
    SceneObject& model = Models::Build("objects/" + line.Text(), &place);
    if (model.Get<Model>()->Facing().z < 0) model.SetLocalEuler({0, 180, 0});
  } else if (line.Key() == "jelly") {
    Models::BuildPart("menus/jellies", line.Text(), place);
  } else if (line.Key() == "character") {
    SceneObject& model = Models::Build("characters/" + line.Text(), &place);
    auto& player = model.Add<ClipPlayer>();
    player.AddClips("characters/" + line.Text());
    player.AddClips("characters/shared");
    model.Add<Bystander>();
  } else {
    line.Fail("a prop is an object, a jelly or a character");
  }
}

// Props shrink on a wide screen, where there is less room under the title.
void BuildProps(const TextTable::Entry& entry, SceneObject& ground, float x) {
  SceneObject& view = ground.AddChild(entry.Name(), x * kRight);
  // Full size from a half height of 3.9 upwards. At an aspect of 2 the half height is 3.5 and the
  // scale about 0.9.
  const float scale = std::min(MenuHalfSize().y / 3.9f, 1.f);
  view.SetLocalScale({scale, scale, 1});
  float depth = kFirstPropDepth;
  for (const TextTable::Field& line : entry.Fields()) BuildProp(line, view, depth -= kPropSpacing);
}

}  // namespace

void BuildMeadow() {
  SceneObject& meadow = SceneObject::Create("Meadow");
  BuildSky(meadow);
  // With a half height of 4 this is 4 * -0.75 = -3, one unit above the bottom edge and so an
  // eighth of the full 8.
  SceneObject& ground = meadow.AddChild("Ground", kUp * MenuHalfSize().y * (2 * kGroundShare - 1));
  BuildStrips(ground, "menus/hills", kHillsDepth);
  BuildStrips(ground, "menus/ground", kGroundDepth);

  const TextTable props = TextTable::Load("tables/meadow.txt");
  BuildProps(props["StartProps"], ground, kStartScreenX);
  BuildProps(props["GridProps"], ground, 0);
}

}  // namespace kelmo
