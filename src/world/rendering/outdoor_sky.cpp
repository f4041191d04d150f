#include "world/rendering/outdoor_sky.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/io/text_table.h"
#include "engine/models/models.h"
#include "engine/scene/time.h"

namespace kelmo {
namespace {

constexpr std::string_view kScenery = "sky/scenery";
constexpr float kReach = 1.6f;  // No card sticks further out of its square.
constexpr float kTwinkleSpeed = 1.7f;

// A few numbers in 0..1 that belong to one square, and use up none of the game's own chance.
class SquareDice {
 public:
  SquareDice(int x, int y, uint32_t seed) : state_(x * 0x9E3779B1U ^ y * 0x85EBCA77U ^ seed) {}

  float Roll() {
    state_ = (state_ ^ (state_ >> 15)) * 0x2C1B3C6DU + 0x297A2D39U;
    state_ = (state_ ^ (state_ >> 13)) * 0x846CA68BU;
    return static_cast<float>(state_ >> 8) / (1 << 24);
  }

 private:
  uint32_t state_;
};

// The band of the hills in columns, each in pieces that meet at the heights that its shader works out: those around
// the crests, or else those in between, whose red byte says what shows there: 0 the near hills, 1 the far ones, 2 air.
// Where air or earth may show, a piece has a row of vertices on each line between the strips of the sky's quad, so
// that they change exactly as in the quad. Narrower columns hug the crests more closely, but cost vertices, which are
// dear on a software renderer. The mesh is too large to be merged with others, so its shader sees the quad's heights.
std::shared_ptr<const Mesh> MakeHillColumns(bool crests, int firstPiece, int lastPiece) {
  constexpr int kColumns = OutdoorSky::kColumns;
  constexpr float kStrip = 1.f / OutdoorSky::kStrips;
  std::vector<Vertex> vertices;
  std::vector<Mesh::Index> triangles;
  const auto addPiece = [&](float left, float right, int foot, int piece, int strips) {
    const auto first = static_cast<Mesh::Index>(vertices.size());
    for (int line = 0; line <= strips; ++line) {
      const float height = static_cast<float>(line) / static_cast<float>(strips) - 0.5f;
      for (const float x : {left, right}) {
        vertices.push_back({.position = {x, height, 0},
                            .uv = {(left + right) / 2 - x, static_cast<float>(foot)},
                            .uv2 = {height - kStrip, height + kStrip},
                            .color = {static_cast<uint8_t>(piece), 0, 0, 255}});
      }
    }
    for (int strip = 0; strip < strips; ++strip) {
      const auto corner = static_cast<Mesh::Index>(first + 2 * strip);
      for (const Mesh::Index index : {0, 2, 3, 0, 3, 1}) triangles.push_back(corner + index);
    }
  };
  for (int column = 0; column < kColumns; ++column) {
    const float left = static_cast<float>(column) / kColumns - 0.5f;
    const float right = static_cast<float>(column + 1) / kColumns - 0.5f;
    for (int piece = firstPiece; piece <= lastPiece; ++piece) {
      const bool oneColour = !crests && piece < 2;
      addPiece(left, right, 2 * piece + (crests ? 0 : 1), piece, oneColour ? 1 : OutdoorSky::kStrips);
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(triangles));
}

// The same material, but for the part of the sky that its shader paints with `part` defined.
Material SkyPart(const Material& whole, std::string_view part) {
  Material material = whole;
  material.shader = &Shader::Load("sky", part);
  return material;
}

}  // namespace

OutdoorSky::OutdoorSky(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : MeshRenderer(std::move(mesh), material),
      sceneryMaterial_(Models::SharedMaterial(kScenery)),
      openAir_(SkyPart(*material, "OPEN_AIR")),
      deepEarth_(SkyPart(*material, "DEEP_EARTH")),
      hillFlats_(SkyPart(*material, "HILL_FLATS")),
      nearCrests_(SkyPart(*material, "NEAR_CREST")),
      farCrests_(SkyPart(*material, "FAR_CREST")),
      flats_(MakeHillColumns(false, 0, 2)),
      crests_{MakeHillColumns(true, 0, 0), MakeHillColumns(true, 1, 1), MakeHillColumns(true, 2, 2)} {
  const TextTable table = TextTable::Load("tables/sky.txt");
  for (const TextTable::Entry& entry : table.Entries()) {
    Field field{.spacing = entry["spacing"].ToVector2(),
                .heights = entry["heights"].ToVector2(),
                .chance = entry["chance"].Float(),
                .pace = entry["pace"].Float(),
                .drift = entry.Float("drift", 0),
                .twinkle = entry.Float("twinkle", 0)};
    for (const std::string& card : entry["cards"].Words()) field.cards.push_back(Models::CardMesh(kScenery, card));
    fields_.push_back(std::move(field));
  }
}

void OutdoorSky::OnSubmit() {
  if (GetMesh() && SharedMaterial()) {
    const Matrix4& transform = Object().LocalToWorld();
    // Where the parts meet depends on the zoom, which the camera sets on the quad's own material.
    const float zoom = SharedMaterial()->GetFloat("_Zoom");
    for (Material* part : {&openAir_, &deepEarth_, &hillFlats_, &nearCrests_, &farCrests_})
      part->SetFloat("_Zoom", zoom);
    // The background keeps this order: the crests go over the seams of the flat pieces.
    Graphics::Draw(*flats_, transform, hillFlats_, Object().GetLayer());
    const std::array<const Material*, 3> crests{SharedMaterial().get(), &nearCrests_, &farCrests_};
    for (size_t i = 0; i < crests.size(); ++i) Graphics::Draw(*crests_[i], transform, *crests[i], Object().GetLayer());
    for (const Material* part : {&openAir_, &deepEarth_})
      Graphics::Draw(*GetMesh(), transform, *part, Object().GetLayer());
  }
  if (const Camera* camera = Camera::Main()) {
    for (const Field& field : fields_) Strew(field, camera->View());
  }
}

void OutdoorSky::Strew(const Field& field, const Rect& view) const {
  // What is far away shrinks less than the world when the camera zooms out.
  const float magnify = field.pace < 1 ? kCloseZoom / SharedMaterial()->GetFloat("_Zoom") : 1;
  const Vector2 center = view.Center() * field.pace - Vector2(field.drift * Time::Now(), field.heights.x);
  const Vector2 extent = view.Size() / (2 * magnify) + kReach;
  const glm::ivec2 first = glm::floor((center - extent) / field.spacing);
  const glm::ivec2 last = glm::floor((center + extent) / field.spacing);
  const int rows = FloorToInt((field.heights.y - field.heights.x) / field.spacing.y);
  const float depth = Camera::Main()->Object().Position().z + Camera::Main()->farClip - 1;

  for (int y = std::max(first.y, 0); y <= std::min(last.y, rows - 1); ++y) {
    for (int x = first.x; x <= last.x; ++x) {
      SquareDice dice(x, y, &field - fields_.data());
      if (dice.Roll() > field.chance) continue;
      const Mesh& card = *field.cards[static_cast<size_t>(dice.Roll() * static_cast<float>(field.cards.size()))];
      const Vector2 within = Vector2{dice.Roll(), dice.Roll()} * 0.6f + 0.2f;
      const Vector2 place = view.Center() + ((Vector2(x, y) + within) * field.spacing - center) * magnify;
      const float pulse = 1 + field.twinkle * std::sin(Time::Now() * kTwinkleSpeed + dice.Roll() * 2 * kPi);
      const float size = Lerp(0.8f, 1.1f, dice.Roll()) * pulse * magnify;
      Graphics::Draw(card, Compose({place, depth}, {}, Vector3(size)), *sceneryMaterial_);
    }
  }
}

}  // namespace kelmo
