/*
 * Lays out UTF-8 text and draws it into an image with SDL_ttf. ReadLetters turns the text into
 * letters that each carry a colour and a font, BreakLines cuts them into lines, and ForEachRun
 * groups a line into stretches that are measured and drawn as one. Measure and Render share these
 * steps, so their sizes agree. A `Line` is only a view into the vector of letters, which must stay
 * alive while lines are used. Opened fonts are cached in shared maps without a lock, so calls must
 * come from one thread at a time.
 */
#include "engine/text/text.h"

#include <SDL_ttf.h>
#include <fmt/format.h>
#include <fribidi.h>

#include <array>
#include <charconv>
#include <map>

namespace kelmo::Text {
namespace {

constexpr std::array kFallbackFaces{"DejaVuSans.ttf", "Loma.ttf", "wqy-microhei.ttc"};

using Characters = std::vector<FriBidiChar>;

struct Letter {
  FriBidiChar code;
  Color32 color;
  TTF_Font* font;
};

using Line = std::span<const Letter>;

Characters Decode(std::string_view utf8) {
  Characters characters(utf8.size());
  characters.resize(fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                               static_cast<FriBidiStrIndex>(utf8.size()), characters.data()));
  return characters;
}

std::string Encode(const Characters& characters) {
  // Up to four bytes a character, and one for the zero that FriBidi puts at the end.
  std::string utf8(characters.size() * 4 + 1, '\0');
  utf8.resize(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, characters.data(),
                                         static_cast<FriBidiStrIndex>(characters.size()), utf8.data()));
  return utf8;
}

TTF_Font* OpenFont(std::string_view face, int size) {
  // Kept for the life of the process, as the library itself is.
  static auto& fonts = *new std::map<std::pair<std::string_view, int>, TTF_Font*>;
  // The keys are views, so a face must be a string that lives on, like the literals used here.
  TTF_Font*& font = fonts[{face, size}];
  if (font) return font;
  // Read from memory: a page may use hundreds of sizes, and each would keep a file open.
  static auto& files = *new std::map<std::string_view, Bytes>;
  // SDL_ttf goes on reading from these bytes while the font is open, so they must not be moved or
  // freed.
  Bytes& file = files[face];
  if (file.empty()) file = Assets::Read(fmt::format("fonts/{}", face));
  if (TTF_WasInit() || TTF_Init() == 0) {
    font = TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, size);
  }
  if (!font) throw AssetError(fmt::format("The font {} cannot be opened.", face));
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
  return font;
}

TTF_Font* MainFont(const TextStyle& style) {
  return OpenFont(style.bold ? "Quicksand-Bold.ttf" : "Quicksand-Medium.ttf", style.size);
}

TTF_Font* FontFor(FriBidiChar code, const TextStyle& style) {
  TTF_Font* main = MainFont(style);
  if (code <= ' ' || TTF_GlyphIsProvided32(main, code)) return main;
  for (const char* face : kFallbackFaces) {
    if (TTF_Font* font = OpenFont(face, style.size); TTF_GlyphIsProvided32(font, code)) return font;
  }
  return nullptr;
}

// Takes a colour mark off the front of the text, if one is there.
bool TakeColorMark(std::string_view& text, const TextStyle& style, Color& color) {
  constexpr std::string_view kOpen = "<color=#";
  const size_t end = text.find('>');
  if (end == std::string_view::npos || !(text.starts_with(kOpen) || text.starts_with("</color>"))) return false;
  // Both marks start from the style's colour, so marks do not nest and a closing one never returns
  // to an outer colour.
  color = style.color;
  if (text.starts_with(kOpen)) {
    uint32_t rgba = 0;
    std::from_chars(&text[kOpen.size()], &text[end], rgba, 16);
    // "FF000080" gives the colour FF0000 and an alpha of 128 / 255, about 0.5.
    color = Rgb(rgba >> 8, static_cast<float>(rgba & 0xFF) / 255);
  }
  text.remove_prefix(end + 1);
  return true;
}

std::vector<Letter> ReadLetters(std::string_view text, const TextStyle& style) {
  std::vector<Letter> letters;
  Color color = style.color;
  while (!text.empty()) {
    if (style.colorMarks && TakeColorMark(text, style, color)) continue;
    // The search starts at 1 so that a '<' that opens no mark is taken as text and the loop always
    // moves on: "a<b" is read as "a", then "<b".
    const std::string_view stretch = text.substr(0, text.find('<', 1));
    for (const FriBidiChar code : Decode(stretch)) {
      TTF_Font* font = FontFor(code, style);
      if (code >= ' ' || code == '\n') letters.push_back({code, ToColor32(color), font ? font : MainFont(style)});
    }
    text.remove_prefix(stretch.size());
  }
  return letters;
}

// Visits each stretch of a line that has one font and colour, with its left edge. Answers the line's width.
int ForEachRun(Line line, auto visit) {
  int x = 0;
  while (!line.empty()) {
    const Letter& first = line.front();
    Characters run;
    for (const Letter& letter : line) {
      if (letter.font != first.font || letter.color != first.color) break;
      run.push_back(letter.code);
    }
    const std::string utf8 = Encode(run);
    visit(first, utf8, x);
    int width = 0;
    TTF_SizeUTF8(first.font, utf8.c_str(), &width, nullptr);
    x += width;
    line = line.subspan(run.size());
  }
  return x;
}

int WidthOf(Line line) {
  return ForEachRun(line, [](const auto&...) {});
}

// How many letters of a paragraph go on its first line: whole words if any fit, and always at least one letter.
size_t LettersThatFit(Line paragraph, int width) {
  if (width <= 0 || WidthOf(paragraph) <= width) return paragraph.size();
  size_t count = 1;
  while (count < paragraph.size() && WidthOf(paragraph.first(count + 1)) <= width) ++count;
  // "ab cd" with room for "ab c" has a count of 4 and goes back to the space at 2. The search
  // begins just after the letters that fit, as a space there ends the line exactly. The min keeps
  // the index inside when a lone letter is too wide.
  for (size_t space = std::min(count, paragraph.size() - 1); space > 0; --space) {
    if (paragraph[space].code == ' ') return space;
  }
  return count;
}

std::vector<Line> BreakLines(Line letters, int wrapWidth) {
  std::vector<Line> lines;
  do {
    const size_t end = std::ranges::find(letters, FriBidiChar{'\n'}, &Letter::code) - letters.begin();
    lines.push_back(letters.first(LettersThatFit(letters.first(end), wrapWidth)));
    letters = letters.subspan(lines.back().size());
    // The space or newline that ended the line is dropped. An empty text still gives one empty
    // line, and a newline at the very end adds none.
    if (!letters.empty() && letters.front().code <= ' ') letters = letters.subspan(1);
  } while (!letters.empty());
  return lines;
}

int LineHeight(const TextStyle& style) { return TTF_FontHeight(MainFont(style)); }

glm::ivec2 SizeOf(const std::vector<Line>& lines, const TextStyle& style) {
  int width = 1;
  for (const Line line : lines) width = std::max(width, WidthOf(line));
  return {width, static_cast<int>(lines.size()) * LineHeight(style)};
}

void DrawRun(Image& image, const Letter& like, const std::string& utf8, int left, int baseline) {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> coverage(
      TTF_RenderUTF8_Shaded(like.font, utf8.c_str(), {255, 255, 255, 255}, {0, 0, 0, 255}), &SDL_FreeSurface);
  if (!coverage) return;
  // Image rows count upwards from the bottom. A fallback font may rise above the image: if that is
  // 20 high and the top is 22, drawing starts at row 3, which lands on y = 19.
  const int top = baseline + TTF_FontAscent(like.font) - 1;
  for (int row = std::max(top - image.Height() + 1, 0); row < std::min(coverage->h, top + 1); ++row) {
    const auto* levels = static_cast<const uint8_t*>(coverage->pixels) + static_cast<ptrdiff_t>(row) * coverage->pitch;
    for (int x = 0; x < std::min(coverage->w, image.Width() - left); ++x) {
      // Pixels are replaced, not blended, so the empty ones are skipped to keep a run's background
      // from erasing its neighbour.
      if (levels[x] == 0) continue;
      Color32& pixel = image.At(left + x, top - row);
      pixel = like.color;
      pixel.a = levels[x] * like.color.a / 255;
    }
  }
}

}  // namespace

Image Render(std::string_view text, const TextStyle& style) {
  const std::vector<Letter> letters = ReadLetters(text, style);
  const std::vector<Line> lines = BreakLines(letters, style.wrapWidth);
  const glm::ivec2 size = SizeOf(lines, style);
  Image image(size.x, size.y);
  int baseline = size.y - TTF_FontAscent(MainFont(style));
  for (const Line line : lines) {
    // Align counts 0, 1, 2, so 30 spare pixels give an indent of 0, 15 or 30.
    const int indent = (size.x - WidthOf(line)) * static_cast<int>(style.align) / 2;
    ForEachRun(line, [&](const Letter& like, const std::string& utf8, int x) {
      DrawRun(image, like, utf8, indent + x, baseline);
    });
    baseline -= LineHeight(style);
  }
  return image;
}

glm::ivec2 Measure(std::string_view text, const TextStyle& style) {
  return SizeOf(BreakLines(ReadLetters(text, style), style.wrapWidth), style);
}

bool CanDraw(std::string_view text) {
  // The default style serves only to pick a font; an empty text counts as drawable.
  return std::ranges::all_of(Decode(text), [](FriBidiChar code) { return FontFor(code, {}) != nullptr; });
}

// The first line is reordered here and the rest by recursion. The direction starts as neutral, so
// each line's own letters decide it. If FriBidi fails, this line and those after it come back
// unchanged.
std::string VisualOrder(std::string_view text) {
  const size_t end = text.find('\n');
  const Characters logical = Decode(text.substr(0, end));
  const auto length = static_cast<FriBidiStrIndex>(logical.size());
  Characters visual(logical.size() + 1);
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (!fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr)) {
    return std::string(text);
  }
  visual.resize(fribidi_remove_bidi_marks(visual.data(), length, nullptr, nullptr, nullptr));
  return end == std::string_view::npos ? Encode(visual) : Encode(visual) + '\n' + VisualOrder(text.substr(end + 1));
}

}  // namespace kelmo::Text
