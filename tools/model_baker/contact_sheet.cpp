/*
 * Draws models and animation poses as tiles on one picture, for people to look over. Arrange turns
 * a model, posed by Sample, into a Figure, a list of placed cards sorted from far to near.
 * ExtentOf measures figures, and Sheet scales each one into the next free tile. A Figure points at
 * the model's cards without owning them, so the model has to outlive the drawing.
 */
#include "contact_sheet.h"

#include <fmt/format.h>

#include "engine/math/bounds.h"

namespace kelmo {
namespace {

constexpr int kColumns = 8;
constexpr int kTile = 200;
constexpr float kLabelHeight = 16;
// Keeps small figures from being blown up: a view whose longer side is under (200 - 24) / 110 =
// 1.6 cells is drawn at this scale and leaves room to spare.
constexpr float kMaxPixelsPerCell = 110;

struct PlacedCard {
  // Null in the joints that Arrange keeps for its own reckoning; set in the cards it returns.
  const SvgPart::Card* card;
  Matrix4 matrix;
  float alpha;
  float depth = 0;  // As the game sorts it: turning a joint does not change the order of its cards.

  Bounds Extent() const { return Bounds{{card->bounds.Min(), 0}, {card->bounds.Max(), 0}}.Transformed(matrix); }
};

using Figure = std::vector<PlacedCard>;

// Gives one pose for each part, at the same index. A track without an object moves the root, and
// several tracks may add to one pose.
std::vector<Pose> Sample(const SvgModel& model, const AnimationClip& clip, float progress) {
  std::vector<Pose> poses(model.parts.size());
  for (const AnimationClip::Track& track : clip.tracks) {
    const auto part =
        track.object.empty() ? model.parts.begin() : std::ranges::find(model.parts, track.object, &SvgPart::name);
    if (part == model.parts.end()) {
      throw std::runtime_error(fmt::format("[{}] moves \"{}\", which the model lacks.", clip.name, track.object));
    }
    poses[part - model.parts.begin()].Add(track.channel, track.Evaluate(progress));
  }
  return poses;
}

// If so, Arrange lets the clip decide whether the part is seen, and not the part's own hidden
// flag.
bool ShowsOrHides(const AnimationClip& clip, const SvgPart& part) {
  return std::ranges::any_of(
      clip.tracks, [&](const auto& track) { return track.channel == Channel::Show && track.object == part.name; });
}

// The cards that are seen from the front, far ones first.
Figure Arrange(const SvgModel& model, const AnimationClip& clip = {}, float progress = 0) {
  const std::vector<Pose> poses = Sample(model, clip, progress);
  // Holds a joint for each part, seen or not, since children look up their parent's by index. This
  // relies on parents coming first.
  Figure joints;
  Figure seen;
  for (size_t i = 0; i < poses.size(); ++i) {
    const SvgPart& part = model.parts[i];
    const Pose& pose = poses[i];
    const bool isRoot = part.parent < 0;
    PlacedCard joint = isRoot ? PlacedCard{nullptr, Matrix4(1), 1} : joints[part.parent];
    // The joint's matrix leaves out the parent's flip, so the position has to take it here.
    const Vector3 position = isRoot ? Vector3() : part.position * model.parts[part.parent].flip;
    // Has to come before the matrix changes, as it needs the parent's. Only the parent's z axis
    // counts: under a parent turned by 60 degrees, a z of 0.1 adds 0.05.
    joint.depth += (position + pose.Offset()).z * joint.matrix[2].z;
    joint.matrix *= Compose(position + pose.Offset(), Euler(part.turn) * Euler(pose.Angles()), pose.Scale());
    // An alpha of 0 passes down to the children, so hiding a part hides the whole branch.
    joint.alpha *= (ShowsOrHides(clip, part) ? pose.Shown() : !part.hidden) ? pose[Channel::Alpha] : 0;
    joints.push_back(joint);

    // The flip goes into the face alone. A child's flip already includes what it inherits, and
    // would be applied twice if the joint carried it.
    const Matrix4 face = joint.matrix * Compose({}, {}, part.flip);
    // The signed area that a unit square of the card covers on the sheet: negative from behind,
    // near 0 edge on. Edge-on cards must be left out, because cairo refuses a matrix that it
    // cannot invert and then stops drawing.
    const float area = face[0].x * face[1].y - face[0].y * face[1].x;
    const bool facesUs = std::abs(area) > 1e-4f && (area > 0 || !part.oneSided);
    if (part.card && joint.alpha > 0 && facesUs)
      seen.push_back({&*part.card, face, joint.alpha, joint.depth + part.card->depth});
  }
  // Cards of equal depth keep the order of their parts.
  std::ranges::stable_sort(seen, std::greater(), &PlacedCard::depth);
  return seen;
}

Rect ExtentOf(std::span<const Figure> figures) {
  // Starting from a small box round the origin gives a figure without cards a size too, so that
  // Add does not divide by 0.
  Bounds extent = Bounds::Around({}, Vector3(0.1f));
  for (const Figure& figure : figures) {
    for (const PlacedCard& card : figure) extent.Encapsulate(card.Extent());
  }
  return extent.ToRect();
}

class Sheet {
 public:
  // Rounds up to full rows: 9 tiles make (9 + 7) / 8 = 2 rows. Add does not check for room, so it
  // may be called at most once for each tile.
  explicit Sheet(size_t tiles) : picture_(kColumns * kTile, static_cast<int>(tiles + kColumns - 1) / kColumns * kTile) {
    cairo_set_source_rgb(Pen(), 1, 1, 1);
    cairo_paint(Pen());
  }

  // Fills the next tile with the part `view` of a figure.
  void Add(const Figure& figure, const Rect& view, const std::string& label) {
    const glm::ivec2 corner = glm::ivec2(next_ % kColumns, next_ / kColumns) * kTile;
    ++next_;
    // The clip and the transforms below last until the matching restore, so the next tile starts
    // from plain pixels.
    cairo_save(Pen());
    cairo_translate(Pen(), corner.x, corner.y);
    cairo_rectangle(Pen(), 1, 1, kTile - 2, kTile - 2);
    cairo_clip(Pen());
    cairo_set_source_rgb(Pen(), 0.75, 0.88, 0.94);
    cairo_paint(Pen());
    cairo_set_source_rgb(Pen(), 0.23, 0.17, 0.29);
    cairo_set_font_size(Pen(), kLabelHeight - 3);
    cairo_move_to(Pen(), 4, kLabelHeight - 2);
    cairo_show_text(Pen(), label.c_str());

    const float scale = std::min(kMaxPixelsPerCell, (kTile - 1.5f * kLabelHeight) / std::max(view.width, view.height));
    cairo_translate(Pen(), kTile / 2.0, (kTile + kLabelHeight) / 2);
    // Turns y upwards to suit cells. The label is drawn before this, or it would stand on its
    // head.
    cairo_scale(Pen(), scale, -scale);
    cairo_translate(Pen(), -view.Center().x, -view.Center().y);
    DrawGrid(1 / scale);
    for (const PlacedCard& card : figure) Draw(card);
    cairo_restore(Pen());
  }

  Picture Finish() && { return std::move(picture_); }

 private:
  cairo_t* Pen() const { return picture_.Pen(); }

  void DrawGrid(float pixel) const {
    constexpr int kReach = 16;
    for (int line = -kReach; line <= kReach; ++line) {
      cairo_set_source_rgba(Pen(), 0.2, 0.3, 0.5, line == 0 ? 0.4 : 0.12);
      cairo_rectangle(Pen(), line, -kReach, pixel, 2 * kReach);
      cairo_rectangle(Pen(), -kReach, line, 2 * kReach, pixel);
      cairo_fill(Pen());
    }
  }

  void Draw(const PlacedCard& placed) const {
    const auto& [picture, quad, bounds, depth] = *placed.card;
    const Matrix4& m = placed.matrix;
    // Drops z, which gives a flat view without perspective.
    const cairo_matrix_t flat{m[0].x, m[0].y, m[1].x, m[1].y, m[3].x, m[3].y};
    cairo_save(Pen());
    cairo_transform(Pen(), &flat);
    cairo_translate(Pen(), quad.x, quad.YMax());
    // The negative height turns y down again, since the picture's rows start at the top of the
    // quad.
    cairo_scale(Pen(), double{quad.width} / picture.Width(), double{-quad.height} / picture.Height());
    cairo_set_source_surface(Pen(), picture.Surface(), 0, 0);
    cairo_paint_with_alpha(Pen(), placed.alpha);
    cairo_restore(Pen());
  }

  Picture picture_;
  int next_ = 0;
};

}  // namespace

Picture DrawModelSheet(std::span<const std::filesystem::path> files) {
  Sheet sheet(files.size());
  for (const std::filesystem::path& file : files) {
    SvgModel model = SvgModel::Read(file);
    if (model.texture) {
      // Has to be measured before the texture is moved into the root's card on the next line.
      const Rect quad = Rect::At({}, Vector2(model.texture->Width(), model.texture->Height()) / model.pixelsPerCell);
      model.parts.front().card = SvgPart::Card{std::move(*model.texture), quad, quad};
    }
    const Figure figure = Arrange(model);
    sheet.Add(figure, ExtentOf({&figure, 1}), file.stem());
  }
  return std::move(sheet).Finish();
}

Picture DrawPoseSheet(const SvgModel& model, std::span<const AnimationClip* const> clips) {
  Sheet sheet(clips.size() * kColumns);
  for (const AnimationClip* clip : clips) {
    // A loop's last pose is its first again.
    const float step = 1.f / static_cast<float>(clip->looping ? kColumns : kColumns - 1);
    std::array<Figure, kColumns> strip;
    // The whole strip is arranged first, because its tiles share one extent; figures then keep
    // their scale and place from pose to pose.
    for (int i = 0; i < kColumns; ++i) strip[i] = Arrange(model, *clip, static_cast<float>(i) * step);
    for (int i = 0; i < kColumns; ++i) {
      const float time = static_cast<float>(i) * step * clip->length;
      sheet.Add(strip[i], ExtentOf(strip), i == 0 ? clip->name : fmt::format("{:.2f} s", time));
    }
  }
  return std::move(sheet).Finish();
}

}  // namespace kelmo
