/*
 * Lays out HTML with litehtml, paints it into an image in software, and carries the result as flat
 * bytes. Building an HtmlPage builds a Painter, whose constructor parses and lays out the whole
 * document; litehtml calls back into it for fonts, text sizes and pictures. Draw then makes
 * litehtml call the drawing callbacks, which blend into `page_` through Paint, and afterwards
 * walks the elements to collect the link areas. Packer and Unpacker turn the finished DrawnPage
 * into bytes and back, and must agree on the order of the fields. Page coordinates run down from
 * the top, while image rows run up from the bottom.
 */
#include "platform/desktop/html_page.h"

#include <litehtml/litehtml.h>

#include <cstring>
#include <deque>
#include <stdexcept>
#include <utility>

#include "engine/text/text.h"

namespace kelmo {
namespace {

constexpr int kLargestFont = 200;

Color ToColor(litehtml::web_color color) { return ToColor(Color32{color.red, color.green, color.blue, color.alpha}); }

// Paints the pixels of a box, given from the top left, that lie on the page.
void Paint(Image& page, const litehtml::position& box, auto colorAt) {
  // Clipping the loops to the page lets callers pass boxes that hang over an edge or lie wholly
  // outside it.
  for (int y = std::max(box.top(), 0); y < std::min(box.bottom(), page.Height()); ++y) {
    for (int x = std::max(box.left(), 0); x < std::min(box.right(), page.Width()); ++x) {
      const Color color = colorAt(x - box.x, y - box.y);
      // Row 0 of the image is the bottom one: on a page 100 high, y = 0 writes to row 99.
      Color32& pixel = page.At(x, page.Height() - 1 - y);
      if (color.a > 0) pixel = ToColor32(Lerp(ToColor(pixel), Color(Vector3(color), 1), color.a));
    }
  }
}

void Fill(Image& page, const litehtml::position& box, const Color& color, int cornerRadius = 0) {
  const Vector2 half = Vector2(box.width, box.height) / 2.f;
  const float radius = std::min({static_cast<float>(cornerRadius), half.x, half.y});
  Paint(page, box, [&](int x, int y) {
    // How far the pixel's centre reaches into the corner's square, zero along the straight sides.
    // In a 20 by 20 box with radius 4, pixel (0, 0) gives (3.5, 3.5), a length of 4.95, so 4.5 -
    // 4.95 clamps to clear; pixel (0, 10) gives a length of 3.5 and stays full.
    const Vector2 intoCorner = glm::max(glm::abs(Vector2(x, y) + 0.5f - half) - (half - radius), 0.f);
    return Color(Vector3(color), radius > 0 ? color.a * Clamp01(radius + 0.5f - glm::length(intoCorner)) : color.a);
  });
}

void Stamp(Image& page, const Image& picture, int left, int top) {
  Paint(page, {left, top, picture.Width(), picture.Height()},
        [&](int x, int y) { return ToColor(picture.At(x, picture.Height() - 1 - y)); });
}

// Writes plain values one after another into a room of bytes.
class Packer {
 public:
  explicit Packer(std::span<uint8_t> room) : room_(room) {}

  void Put(std::span<const uint8_t> bytes) {
    // `used_` never passes the size of the room, so this subtraction cannot wrap, as adding the
    // two sizes could.
    if (bytes.size() > room_.size() - used_) throw std::length_error("The page does not fit into its room");
    if (bytes.empty()) return;  // Its data may be null.
    std::memcpy(room_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  template <class Plain>
  void Put(const Plain& value) {
    Put(std::as_bytes(std::span<const Plain>(&value, 1)));
  }
  void Put(std::span<const std::byte> bytes) { Put({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}); }
  void Put(std::string_view text) {
    // The length goes first, as text has no end mark here; TakeText reads it back the same way.
    Put(static_cast<uint32_t>(text.size()));
    Put(AsBytes(text));
  }
  void Put(const std::vector<std::string>& texts) {
    Put(static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts) Put(std::string_view(text));
  }

  size_t Used() const { return used_; }

 private:
  std::span<uint8_t> room_;
  size_t used_ = 0;
};

// Reads them back, and throws Cut where there are not as many bytes as the values need.
class Unpacker {
 public:
  struct Cut {};

  explicit Unpacker(std::span<const uint8_t> bytes) : rest_(bytes) {}

  std::span<const uint8_t> Take(size_t count) {
    if (count > rest_.size()) throw Cut();
    // Hands out the front of what was left and keeps the remainder, so the result points into the
    // caller's bytes and lives no longer than they do.
    return std::exchange(rest_, rest_.subspan(count)).first(count);
  }
  template <class Plain>
  Plain Take() {
    Plain value;
    // Copied rather than cast, because a value that follows a text can start at an unaligned
    // address.
    std::memcpy(&value, Take(sizeof value).data(), sizeof value);
    return value;
  }
  // Of things that take at least `bytesEach`.
  size_t TakeCount(size_t bytesEach) {
    const auto count = Take<uint32_t>();
    // Checked before anything is allocated, so a wrong count cannot ask for a huge vector. With 40
    // bytes left and 20 for each thing, a count of 3 is refused.
    if (count > rest_.size() / bytesEach) throw Cut();
    return count;
  }
  std::string TakeText() { return std::string(AsText(Take(Take<uint32_t>()))); }
  std::vector<std::string> TakeTexts() {
    // Even an empty text takes up its four bytes of length, which bounds how many there can be.
    std::vector<std::string> texts(TakeCount(sizeof(uint32_t)));
    for (std::string& text : texts) text = TakeText();
    return texts;
  }

  bool IsEmpty() const { return rest_.empty(); }

 private:
  std::span<const uint8_t> rest_;
};

}  // namespace

std::optional<std::string> DrawnPage::LinkAt(int x, int y) const {
  // Searched from the back because AddLinks adds an element before its children, so the innermost
  // area wins. Right and bottom edges are exclusive: an area from 10 to 20 covers pixels 10 to 19.
  const auto found = std::ranges::find_if(links | std::views::reverse, [&](const LinkArea& area) {
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
  });
  if (found == links.rend()) return std::nullopt;
  return targets.at(found->target);
}

// Unpack reads these fields in exactly this order, and in the machine's own byte layout, so a
// change here needs the same change there. The pixels carry no count, since width and height give
// it.
size_t DrawnPage::Pack(std::span<uint8_t> room) const {
  Packer packer(room);
  packer.Put(sheet.Width());
  packer.Put(sheet.Height());
  packer.Put(std::as_bytes(sheet.Pixels()));
  packer.Put(targets);
  packer.Put(static_cast<uint32_t>(links.size()));
  packer.Put(std::as_bytes(std::span(links)));
  packer.Put(pictures);
  return packer.Used();
}

std::optional<DrawnPage> DrawnPage::Unpack(std::span<const uint8_t> bytes) try {
  Unpacker unpacker(bytes);
  DrawnPage page;
  const auto width = unpacker.Take<int>();
  const auto height = unpacker.Take<int>();
  // This comes before the multiplication below, which it keeps to at most 8000 * 8000 pixels. It
  // also means that a sheet wider than kTallestPage does not survive the trip.
  if (width < 1 || height < 1 || height > HtmlPage::kTallestPage || width > HtmlPage::kTallestPage) return std::nullopt;
  const std::span<const uint8_t> pixels = unpacker.Take(static_cast<size_t>(width) * height * sizeof(Color32));
  page.sheet = Image(width, height);
  std::memcpy(page.sheet.Pixels().data(), pixels.data(), pixels.size());
  page.targets = unpacker.TakeTexts();
  page.links.resize(unpacker.TakeCount(sizeof(LinkArea)));
  for (LinkArea& area : page.links) {
    area = unpacker.Take<LinkArea>();
    // LinkAt looks the target up without a check of its own, so an index past the end is turned
    // away here.
    if (area.target >= page.targets.size()) return std::nullopt;
  }
  page.pictures = unpacker.TakeTexts();
  // Left-over bytes count as damage, so the caller must pass just the length that Pack returned,
  // not the whole room.
  if (!unpacker.IsEmpty()) return std::nullopt;
  return page;
} catch (const Unpacker::Cut&) {
  return std::nullopt;
}

class HtmlPage::Painter final : public litehtml::document_container {
 public:
  using Handle = litehtml::uint_ptr;
  using Position = litehtml::position;

  Painter(const std::string& html, int width, int fontSize, Pictures& pictures)
      : width_(width), fontSize_(fontSize), pictures_(pictures) {
    // The styles must be in the context before the document is created from it. Creating and
    // rendering call back into this object, which works because all the members are already
    // constructed by then.
    context_.load_master_stylesheet(Assets::ReadText("pages/master.css").c_str());
    document_ = litehtml::document::createFromUTF8(html.c_str(), this, &context_);
    document_->render(width);
  }

  DrawnPage Draw(const Color& paper) {
    // Even an empty page gets one row, and a page taller than kTallestPage is cut off at the
    // bottom by Paint's clipping.
    page_ = Image(width_, std::clamp(document_->height(), 1, kTallestPage), ToColor32(paper));
    const Position all(0, 0, page_.Width(), page_.Height());
    document_->draw(0, 0, 0, &all);
    DrawnPage drawn{.sheet = std::move(page_)};
    AddLinks(*document_->root(), std::nullopt, drawn);
    return drawn;
  }

 private:
  struct Font {
    TextStyle style;
    bool underlined;
  };

  // A tap finds the innermost element under it, and follows the nearest link around it. An inline element lies in a
  // box on each line, which the words in it share with their padding and the height of the line.
  static void AddLinks(litehtml::element& element, std::optional<uint32_t> target, DrawnPage& page) {
    // This leaves out the children as well, so nothing inside a hidden element can be tapped.
    if (!element.is_visible()) return;
    const char* tag = element.get_tagName();
    if (const char* href = element.get_attr("href"); href && tag && std::string_view(tag) == "a") {
      // Only this element and its descendants see the new target, as it is passed down by value; a
      // link inside another link replaces the outer one for its own part.
      target = page.targets.size();
      page.targets.emplace_back(href);
    }
    if (target) {
      const auto add = [&](const Position& box) {
        if (!box.empty() && page.links.size() < kMostLinkAreas)
          page.links.push_back({box.left(), box.top(), box.right(), box.bottom(), *target});
      };
      if (element.get_display() == litehtml::display_inline) {
        // Inline boxes are relative to the parent: a box at (5, 2) in a parent at (100, 40) is
        // tapped at (105, 42).
        const Position origin = element.parent() ? element.parent()->get_placement() : Position();
        Position::vector boxes;
        element.get_inline_boxes(boxes);
        for (const Position& box : boxes) add({origin.x + box.x, origin.y + box.y, box.width, box.height});
      } else {
        // The placement covers the content alone, so padding and borders are added to make the
        // whole visible box answer a tap.
        Position box = element.get_placement();
        box += element.get_paddings();
        box += element.get_borders();
        add(box);
      }
    }
    for (size_t child = 0; child < element.get_children_count(); ++child) {
      AddLinks(*element.get_child(static_cast<int>(child)), target, page);
    }
  }

  // Handles count from 1.
  const Font& FontOf(Handle font) const { return fonts_.at(font - 1); }

  const Image* PictureAt(const std::string& source) const {
    // Null both for a name that is not listed and for one whose picture has not been given yet;
    // layout then uses a size of zero.
    const auto found = pictures_.bySource.find(source);
    return found != pictures_.bySource.end() && found->second ? &*found->second : nullptr;
  }

  Handle create_font(const char*, int size, int weight, litehtml::font_style, unsigned decoration,
                     litehtml::font_metrics* metrics) override {
    // Weights collapse into two: 500 is drawn regular and 600 bold. The clamp bounds the size that
    // a style sheet can ask for.
    const TextStyle style{.size = std::clamp(size, 1, kLargestFont), .bold = weight >= 600};
    fonts_.push_back({style, (decoration & litehtml::font_decoration_underline) != 0});
    metrics->height = Text::Measure("x", style).y;
    metrics->ascent = style.size;
    // Ascent and descent must add up to the measured height, so descent takes whatever the font
    // size leaves over.
    metrics->descent = metrics->height - metrics->ascent;
    metrics->x_height = style.size / 2;
    return fonts_.size();
  }

  int text_width(const char* text, Handle font) override { return Text::Measure(text, FontOf(font).style).x; }

  void draw_text(Handle, const char* text, Handle font, litehtml::web_color color, const Position& at) override {
    auto [style, underlined] = FontOf(font);
    style.color = ToColor(color);
    // Only a piece of text wider than the whole page gets a wrap width; litehtml has already
    // broken the other lines.
    style.wrapWidth = at.width > width_ ? width_ : 0;
    Stamp(page_, Text::Render(text, style), at.x, at.y);
    if (underlined) Fill(page_, {at.x, at.y + style.size + 2, at.width, 2}, style.color);
  }

  void draw_list_marker(Handle, const litehtml::list_marker& marker) override {
    // Fill caps the radius at half the shorter side, so passing the full width makes a square
    // marker a disc.
    Fill(page_, marker.pos, ToColor(marker.color), marker.pos.width);
  }

  // Nothing is loaded here. The source is only noted, and the page has to be laid out again once
  // the caller has filled the picture in.
  void load_image(const char* source, const char*, bool) override { pictures_.Name(source); }

  void get_image_size(const char* source, const char*, litehtml::size& size) override {
    const Image* picture = PictureAt(source);
    size.width = picture ? picture->Width() : 0;
    size.height = picture ? picture->Height() : 0;
  }

  void draw_background(Handle, const litehtml::background_paint& background) override {
    if (background.color.alpha > 0) {
      Fill(page_, background.clip_box, ToColor(background.color), background.border_radius.top_left_x);
    }
    const auto [width, height] = background.image_size;
    const Image* picture = PictureAt(background.image);
    // The limits come before Resized, which would otherwise allocate whatever size the style asks
    // for.
    if (picture && width > 0 && width <= width_ && height > 0 && height <= kTallestPage) {
      Stamp(page_, picture->Resized(width, height), background.position_x, background.position_y);
    }
  }

  void draw_borders(Handle, const litehtml::borders& borders, const Position& box, bool) override {
    const auto edge = [&](const litehtml::border& border, const Position& strip) {
      // Styles after `hidden` in the enum are the visible ones, and each is drawn as a solid
      // strip.
      if (border.style > litehtml::border_style_hidden) Fill(page_, strip, ToColor(border.color));
    };
    edge(borders.top, {box.x, box.y, box.width, borders.top.width});
    edge(borders.left, {box.x, box.y, borders.left.width, box.height});
    edge(borders.bottom, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width});
    edge(borders.right, {box.right() - borders.right.width, box.y, borders.right.width, box.height});
  }

  // A page has no fixed height while it is laid out, so the width stands in for it, here and in
  // the media features.
  void get_client_rect(Position& client) const override { client = {0, 0, width_, width_}; }

  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.height = width_;
  }

  // 12 points equal the default font size: with a font size of 24, 9 points become 18 pixels.
  // Multiplying first keeps the integer division from losing the fraction early.
  int pt_to_px(int points) const override { return points * fontSize_ / 12; }
  int get_default_font_size() const override { return fontSize_; }
  const char* get_default_font_name() const override { return "sans-serif"; }

  // What our pages do without.
  void delete_font(Handle) override {}
  void set_caption(const char*) override {}
  void set_base_url(const char*) override {}
  void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void transform_text(std::string&, litehtml::text_transform) override {}
  void import_css(std::string&, const std::string&, std::string&) override {}
  void set_clip(const Position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_language(std::string&, std::string&) const override {}
  litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                        const litehtml::document::ptr&) override {
    // Null tells litehtml to create its own element for the tag.
    return nullptr;
  }

  int width_;
  int fontSize_;
  // Held by reference and read during layout and drawing, so it must outlive the page.
  Pictures& pictures_;
  std::deque<Font> fonts_;
  Image page_;
  litehtml::context context_;
  litehtml::document::ptr document_;  // Last, as it calls back while it is destroyed.
};

HtmlPage::HtmlPage(const std::string& html, int width, int fontSize, Pictures& pictures)
    : painter_(std::make_unique<Painter>(html, width, fontSize, pictures)) {}

// Defined here because the unique_ptr needs the complete Painter to delete it.
HtmlPage::~HtmlPage() = default;

DrawnPage HtmlPage::Draw(const Color& paper) const { return painter_->Draw(paper); }

}  // namespace kelmo
