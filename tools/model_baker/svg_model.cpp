/*
 * Reads an SVG drawing and cuts it into a tree of parts, each with a picture of its own shapes.
 * Cutter first walks the document, noting the parts, their pivots and the owner of each shape. It
 * then renders a copy of the document for each part that needs a card, with the other parts'
 * shapes out of sight. Sources and parts share one index, and shapes are matched to owners by
 * their place in drawing order. A drawing marked as a texture is rendered whole instead.
 */
#include "svg_model.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <array>
#include <sstream>

namespace kelmo {
namespace {

constexpr float kUnitsPerCell = 100;
constexpr float kPixelsPerCell = 144;
constexpr float kDepthStep = 0.001f;
constexpr float kMargin = 3;  // Clear pixels round a card, so that its edge
                              // fades out before its quad ends.

template <size_t N>
std::optional<std::array<float, N>> Numbers(pugi::xml_node node, const char* attribute) {
  // A missing attribute is no error and gives nothing; one that is there but too short, or not
  // numeric, throws.
  if (!node.attribute(attribute)) return {};
  std::string text = node.attribute(attribute).value();
  std::ranges::replace(text, ',', ' ');
  std::istringstream stream(text);
  std::array<float, N> numbers{};
  for (float& number : numbers) stream >> number;
  // A failed read makes the later ones fail too, so a single check after the loop is enough.
  if (!stream) throw std::runtime_error(fmt::format("{}=\"{}\" needs {} number(s)", attribute, text, N));
  return numbers;
}

std::optional<Rect> Box(pugi::xml_node node, const char* attribute) {
  const auto box = Numbers<4>(node, attribute);
  if (!box) return {};
  const auto [x, y, width, height] = *box;
  if (width <= 0 || height <= 0) throw std::runtime_error(fmt::format("a {} is empty", attribute));
  return Rect{x, y, width, height};
}

bool IsGroup(pugi::xml_node node) { return node.name() == std::string_view("g"); }
// A group without an id is no part; its shapes go to the part around it.
bool IsPart(pugi::xml_node node) { return IsGroup(node) && node.attribute("id"); }

bool IsShape(pugi::xml_node node) {
  static constexpr std::string_view kShapes[] = {"path",     "rect", "circle", "ellipse", "line", "polygon",
                                                 "polyline", "text", "use",    "image",   "svg"};
  // A nested svg counts as one shape and is not entered. Elements that are neither shape nor
  // group, such as defs, are passed over with all they hold.
  return std::ranges::find(kShapes, node.name()) != std::end(kShapes);
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value) {
  node.remove_attribute(name);
  node.append_attribute(name) = value.c_str();
}

// Lists the shapes in drawing order, which is the same in every copy of a
// document.
void CollectShapes(pugi::xml_node group, std::vector<pugi::xml_node>& shapes) {
  // Has to visit shapes exactly as Cutter::Walk does, or owners_ would name the wrong part for
  // them.
  for (const pugi::xml_node child : group) {
    if (IsShape(child)) shapes.push_back(child);
    if (IsGroup(child)) CollectShapes(child, shapes);
  }
}

// Finds the parts of one document and renders each one's own shapes.
class Cutter {
 public:
  explicit Cutter(const std::filesystem::path& path) {
    const pugi::xml_parse_result parsed = document_.load_file(path.c_str());
    if (!parsed) throw std::runtime_error(fmt::format("{} at byte {}", parsed.description(), parsed.offset));
    const auto viewBox = Box(Svg(), "viewBox");
    if (!viewBox) throw std::runtime_error("the <svg> has no viewBox");
    viewBox_ = *viewBox;
    // The root, at index 0, stands for the whole file and takes shapes that lie in no part.
    model_.parts.push_back({.name = path.stem()});
  }

  SvgModel Cut() && {
    if (const auto size = Numbers<2>(Svg(), "data-texture")) {
      // A texture 512 pixels wide with a viewBox 200 wide has 512 / 200 * 100 = 256 pixels to a
      // cell.
      model_.pixelsPerCell = size->front() / viewBox_.width * kUnitsPerCell;
      model_.texture = Render({}, viewBox_, {size->front(), size->back()});
      return std::move(model_);
    }
    model_.pixelsPerCell = kPixelsPerCell * Svg().attribute("data-detail").as_float(1);
    model_.facesAway = Svg().attribute("data-facing").value() == std::string_view("+z");
    // The root's source, to match the root part that the constructor added.
    sources_.emplace_back();
    Walk(Svg(), 0);
    // Cards wait until the walk is done, because Render needs the owner of every shape.
    for (size_t i = 0; i < sources_.size(); ++i) model_.parts[i].card = CutCard(i);
    return std::move(model_);
  }

 private:
  // What is known of a part in the file's own coordinates.
  struct Source {
    Vector2 pivot;
    std::optional<Rect> box;
    int order = -1;  // Among the cards, from the back; none without shapes.
  };

  pugi::xml_node Svg() const { return document_.child("svg"); }

  void Walk(pugi::xml_node group, size_t part) {
    for (const pugi::xml_node child : group) {
      if (IsShape(child)) {
        owners_.push_back(part);
        // A part takes its place at its first shape. If its second shape is drawn after a child's,
        // it still lies behind the child, as a part has just one card.
        if (sources_[part].order < 0) sources_[part].order = cardCount_++;
      } else if (IsGroup(child)) {
        // AddPart may move sources_ in memory, so parts are passed on by index and not by
        // reference.
        Walk(child, IsPart(child) ? AddPart(child, part) : part);
      }
    }
  }

  size_t AddPart(pugi::xml_node group, size_t parent) {
    const auto pivot = Numbers<2>(group, "data-pivot");
    const auto turn = Numbers<3>(group, "data-turn").value_or(std::array<float, 3>{});
    // Without a pivot of its own, a part turns about its parent's and has no offset from it.
    const Source source{pivot ? Vector2(pivot->front(), pivot->back()) : sources_[parent].pivot,
                        Box(group, "data-box")};
    // With pivots at (150, 120) and, for the parent, (100, 200) this is (0.5, -0.8); y changes
    // sign below, which puts the part 0.8 cells up.
    const Vector2 offset = (source.pivot - sources_[parent].pivot) / kUnitsPerCell;
    // Flip and one-sidedness are inherited. The data-hidden attribute hides the part by being
    // there, whatever its value.
    SvgPart part{.name = group.attribute("id").value(),
                 .parent = static_cast<int>(parent),
                 .position = {offset.x, -offset.y, group.attribute("data-z").as_float()},
                 .turn = {turn[0], turn[1], turn[2]},
                 .flip = model_.parts[parent].flip,
                 .oneSided = model_.parts[parent].oneSided,
                 .hidden = !group.attribute("data-hidden").empty()};
    // A side replaces the inherited flip and does not add to it: a front inside a back faces front
    // again.
    if (const std::string_view side = group.attribute("data-side").value(); !side.empty()) {
      part.oneSided = true;
      part.flip = FlipOf(side);
    }
    sources_.push_back(source);
    model_.parts.push_back(std::move(part));
    return sources_.size() - 1;
  }

  // Two signs change together, which makes a half turn, about y or about x; a single one would
  // mirror the card.
  static Vector3 FlipOf(std::string_view side) {
    if (side == "front") return {1, 1, 1};
    if (side == "back") return {-1, 1, -1};
    if (side == "back-x") return {1, -1, -1};
    throw std::runtime_error(fmt::format("data-side=\"{}\" is none of front, back, back-x", side));
  }

  std::optional<SvgPart::Card> CutCard(size_t part) const {
    const Source& source = sources_[part];
    const float density = model_.pixelsPerCell / kUnitsPerCell;
    const float depth = -kDepthStep * static_cast<float>(std::max(source.order, 0));
    // Measures from the pivot and turns y up, so the lower edge, YMax, gives the corner. With the
    // pivot at (50, 100), a box from (20, 40) to (80, 100) starts at (-0.3, 0) and is 0.6 cells
    // wide and high.
    const auto toCells = [&](const Rect& units) {
      const Vector2 corner(units.x - source.pivot.x, source.pivot.y - units.YMax());
      return Rect::At(corner / kUnitsPerCell, units.Size() / kUnitsPerCell);
    };
    if (source.box) {
      // A box makes a card even without shapes; one clear pixel is then enough.
      const Vector2 size = source.order < 0 ? Vector2(1) : glm::ceil(source.box->Size() * density);
      return SvgPart::Card{Render(part, *source.box, size), toCells(*source.box), toCells(*source.box), depth};
    }
    if (source.order < 0) return {};

    const Vector2 size = glm::ceil(viewBox_.Size() * density);
    const auto toUnits = [&](const Rect& pixels) {
      return Rect::At(viewBox_.Min() + pixels.Min() / density, pixels.Size() / density);
    };
    // The area is worked out from the rounded size, to keep the density exact: 101 units at 1.44
    // need 146 pixels, which cover 101.39 units.
    const Picture whole = Render(part, toUnits(Rect::At({}, size)), size);
    const auto ink = whole.Ink();
    if (!ink) return {};
    // Whole pixels let the paste below copy without blurring. The margin may reach past the
    // rendered picture, where the paste leaves the pixels clear.
    const Rect crop = Rect::MinMax(glm::floor(ink->Min()) - kMargin, glm::ceil(ink->Max()) + kMargin);
    Picture picture(static_cast<int>(crop.width), static_cast<int>(crop.height));
    picture.Paste(whole, -crop.Min(), Rect::At({}, crop.Size()), CAIRO_EXTEND_NONE);
    return SvgPart::Card{std::move(picture), toCells(toUnits(crop)), toCells(toUnits(*ink)), depth};
  }

  // The other parts' shapes are moved into <defs>: there they are not drawn,
  // but <use> still finds them.
  Picture Render(std::optional<size_t> part, const Rect& area, Vector2 pixels) const {
    pugi::xml_document copy;
    copy.reset(document_);
    pugi::xml_node svg = copy.child("svg");
    std::vector<pugi::xml_node> shapes;
    // Without a part nothing is listed, so nothing is moved and the whole drawing shows.
    if (part) CollectShapes(svg, shapes);
    pugi::xml_node unseen = svg.append_child("defs");
    for (size_t i = 0; i < shapes.size(); ++i) {
      // Only shapes move. The groups stay, so the part's own shapes keep the transforms and styles
      // they inherit.
      if (owners_[i] != part) unseen.append_move(shapes[i]);
    }
    SetAttribute(svg, "viewBox", fmt::format("{} {} {} {}", area.x, area.y, area.width, area.height));
    SetAttribute(svg, "width", fmt::to_string(pixels.x));
    SetAttribute(svg, "height", fmt::to_string(pixels.y));
    // Lets the area fill the pixels exactly. Otherwise a box rounded up to whole pixels would be
    // fitted in its own proportions, with a gap at the sides.
    SetAttribute(svg, "preserveAspectRatio", "none");
    std::ostringstream text;
    // Raw output adds no indentation, which could show up as spaces in text.
    copy.save(text, "", pugi::format_raw);
    return Picture::FromSvg(text.str(), static_cast<int>(pixels.x), static_cast<int>(pixels.y));
  }

  pugi::xml_document document_;
  Rect viewBox_;
  SvgModel model_;
  std::vector<Source> sources_;  // One for each part.
  std::vector<size_t> owners_;   // The part of each shape.
  int cardCount_ = 0;
};

}  // namespace

SvgModel SvgModel::Read(const std::filesystem::path& path) {
  try {
    return Cutter(path).Cut();
  } catch (const std::runtime_error& error) {
    // The errors thrown further down do not name the file, so it is added here for all of them.
    throw std::runtime_error(fmt::format("{}: {}.", path.string(), error.what()));
  }
}

}  // namespace kelmo
