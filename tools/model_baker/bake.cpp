/*
 * Packs a model's cards into one atlas picture and writes the text table that goes with it. Bake
 * lets Pack try several widths through Shelve, and takes from the resulting Layout a slot corner
 * under each part's own index. Shelve and Bake both measure slots with SlotSize, which keeps the
 * packing and the pasting in agreement. Flips are multiplied into the printed numbers and have no
 * entry of their own.
 */
#include "bake.h"

#include <fmt/os.h>

#include <numeric>

namespace kelmo {
namespace {

// Slots start on multiples of this and keep as much free round each card, so
// that even the atlas's quarter-size copy mixes no two cards.
constexpr int kGutter = 4;
constexpr int kMaxAtlasWidth = 4096;

struct Layout {
  std::vector<glm::ivec2> corners;  // Of each part's slot.
  glm::ivec2 size{kGutter};
};

// Adds a gutter on both sides and rounds up: a width of 50 gives 61 / 4 * 4 = 60, with 4 clear
// before the card and 6 after.
glm::ivec2 SlotSize(const SvgPart& part) {
  if (!part.card) return {};
  const glm::ivec2 size(part.card->picture.Width(), part.card->picture.Height());
  return (size + 3 * kGutter - 1) / kGutter * kGutter;
}

// Shelves of cards, tallest first.
Layout Shelve(const std::vector<SvgPart>& parts, int width) {
  std::vector<size_t> order(parts.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return SlotSize(parts[i]).y; });

  Layout layout{.corners = std::vector<glm::ivec2>(parts.size())};
  glm::ivec2 next;
  for (const size_t i : order) {
    const glm::ivec2 size = SlotSize(parts[i]);
    // The first card of a shelf stays even if it is wider than the shelf, and the atlas then
    // outgrows width. As the tallest come first, the height so far is the foot of the current
    // shelf.
    if (next.x > 0 && next.x + size.x > width) next = {0, layout.size.y};
    layout.corners[i] = next;
    layout.size = glm::max(layout.size, next + size);
    next.x += size.x;
  }
  return layout;
}

// The smallest of a few widths; a long thin atlas counts as larger than it is.
Layout Pack(const std::vector<SvgPart>& parts) {
  // 256 x 256 costs 81920; 128 x 512, of the same area, costs 98304.
  const auto cost = [](const Layout& layout) {
    return layout.size.x * layout.size.y + 64 * std::max(layout.size.x, layout.size.y);
  };
  Layout best = Shelve(parts, kMaxAtlasWidth);
  for (int width = 128; width < kMaxAtlasWidth; width += width / 4) {
    if (Layout layout = Shelve(parts, width); cost(layout) < cost(best)) best = std::move(layout);
  }
  return best;
}

std::string Words(const Vector3& vector) { return fmt::format("{} {} {}", vector.x, vector.y, vector.z); }

// Two opposite corners; a flipped card has them the other way round.
std::string Corners(const Rect& rect, Vector2 flip) {
  return fmt::format("{} {} {} {}", rect.XMin() * flip.x, rect.YMin() * flip.y, rect.XMax() * flip.x,
                     rect.YMax() * flip.y);
}

}  // namespace

void Bake(const SvgModel& model, const std::filesystem::path& stem) {
  std::filesystem::create_directories(stem.parent_path());
  const std::string png = stem.string() + ".png";
  auto table = fmt::output_file(stem.string() + ".txt");
  table.print("detail {}\nfacesAway {}\n", model.pixelsPerCell, model.facesAway);
  if (model.texture) return model.texture->WritePng(png);

  const Layout layout = Pack(model.parts);
  const Picture atlas(layout.size.x, layout.size.y);
  const Vector3 facing = model.facesAway ? Vector3(-1, 1, -1) : Vector3(1);
  for (size_t i = 0; i < model.parts.size(); ++i) {
    const SvgPart& part = model.parts[i];
    // Position and turn are told in the parent's frame and take its flip; the quad and bounds take
    // the part's own.
    const Vector3 parentFlip = part.parent < 0 ? facing : model.parts[part.parent].flip * facing;
    table.print("[{}]\nparent {}\nposition {}\nturn {}\nhidden {}\n", part.name, part.parent,
                Words(part.position * parentFlip), Words(part.turn * parentFlip), part.hidden);
    if (!part.card) continue;

    const SvgPart::Card& card = *part.card;
    const Rect area = Rect::At(layout.corners[i] + kGutter, {card.picture.Width(), card.picture.Height()});
    // Covers the whole slot, so that the card's border pixels run on into the gutter.
    atlas.Paste(card.picture, area.Min(), Rect::At(layout.corners[i], SlotSize(part)), CAIRO_EXTEND_PAD);
    // Rows run down but v runs up: rows 4 to 54 of an atlas 200 high become v 0.73 to 0.98.
    const Vector2 min = area.Min() / Vector2(layout.size);
    const Vector2 max = area.Max() / Vector2(layout.size);
    const int visibleSides = part.oneSided ? 1 : 2;
    table.print("quad {}\nbounds {}\nuv {} {} {} {}\nsides {}\ndepth {}\n", Corners(card.quad, part.flip * facing),
                Corners(card.bounds, part.flip * facing), min.x, 1 - max.y, max.x, 1 - min.y,
                card.picture.Ink() ? visibleSides : 0, card.depth);
  }
  atlas.WritePng(png);
}

}  // namespace kelmo
