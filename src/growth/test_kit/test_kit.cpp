/*
 * Escapes Markdown's special characters in a text and wraps it in emphasis marks.
 */
#include "growth/test_kit/test_kit.h"

namespace kelmo::VimoTestKit::MarkdownUtil {
namespace {

constexpr std::string_view kWhitespace = " \t\n\v\f\r";
constexpr std::string_view kSpecial = R"(\`*_{}[]()#+-.!)";

std::string Surround(std::string_view text, std::string_view marks) {
  // Escaping comes first, as it shifts the indices found below.
  std::string escaped = Escape(text);
  const int first = std::max(FirstNonWhitespaceIdx(escaped), 0);
  // The closing marks go in first, since the opening ones would shift their place: " hi " takes
  // them at 3, then at 1. Blank text gives -1 twice, so both land at 0.
  return escaped.insert(LastNonWhitespaceIdx(escaped) + 1, marks).insert(first, marks);
}

}  // namespace

std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char letter : text) {
    if (kSpecial.find(letter) != std::string_view::npos) escaped += '\\';
    escaped += letter;
  }
  return escaped;
}

std::string Emphasis(std::string_view text) { return Surround(text, "*"); }

std::string StrongEmphasis(std::string_view text) { return Surround(text, "**"); }

int FirstNonWhitespaceIdx(std::string_view text) { return static_cast<int>(text.find_first_not_of(kWhitespace)); }

int LastNonWhitespaceIdx(std::string_view text) { return static_cast<int>(text.find_last_not_of(kWhitespace)); }

}  // namespace kelmo::VimoTestKit::MarkdownUtil
