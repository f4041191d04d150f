/*
 * Splits a designer's text into named entries of keyed words, and turns the words into typed
 * values when they are asked for. The constructor cuts the text into lines; ReadLine takes each as
 * a heading, a field or nothing, and Open starts an entry. Words stay plain strings until a getter
 * parses them, so a bad number shows only when it is read. Place and line travel with each field,
 * which lets such a late failure still name its origin.
 */
#include "engine/io/text_table.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/io/files.h"

namespace kelmo {
namespace {

// The carriage return is a blank, so lines that end in CR LF read like those that end in LF alone.
constexpr std::string_view kBlanks = " \t\r";

std::string_view SkipBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

// A '#' that runs straight into a word is a colour.
bool EndsLine(std::string_view text) {
  return text.empty() || (text[0] == '#' && (text.size() == 1 || kBlanks.find(text[1]) != std::string_view::npos));
}

// from_chars stops at the first character it cannot use, so the end has to match too: "12x" fails,
// and so does "1.5" as an int. A leading '+' or a value out of range fails as well.
template <class T>
bool ParseWhole(std::string_view text, T& value, auto... base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const std::string& TextTable::Field::Text(size_t index) const {
  if (index >= words_.size()) Fail(fmt::format("\"{}\" needs at least {} value(s)", key_, index + 1));
  return words_[index];
}

float TextTable::Field::ParseFloat(std::string_view text) const {
  float value = 0;
  // from_chars accepts "inf" and "nan", hence the second test.
  if (!ParseWhole(text, value) || !std::isfinite(value)) Fail(fmt::format("\"{}\" is not a number", text));
  return value;
}

float TextTable::Field::Float(size_t index) const { return ParseFloat(Text(index)); }

int TextTable::Field::Int(size_t index) const {
  int value = 0;
  if (!ParseWhole(Text(index), value)) Fail(fmt::format("\"{}\" is not a whole number", Text(index)));
  return value;
}

bool TextTable::Field::Bool(size_t index) const {
  static constexpr std::string_view kNames[] = {"false", "true"};
  return words_.empty() || Choice<bool>(kNames, index);
}

Color TextTable::Field::ToColor(size_t index) const {
  const std::string_view word = Text(index);
  uint32_t digits = 0;
  if (!word.starts_with('#') || (word.size() != 7 && word.size() != 9) || !ParseWhole(word.substr(1), digits, 16)) {
    Fail(fmt::format("\"{}\" is not a colour such as #F2635F", word));
  }
  // Nine characters end in the alpha: #F2635F80 gives Rgb 0xF2635F and an alpha of 0x80 / 255,
  // about 0.5.
  return word.size() == 7 ? Rgb(digits) : Rgb(digits >> 8, static_cast<float>(digits & 0xFF) / 255);
}

Curve TextTable::Field::ToCurve(size_t first) const {
  // A separator's place here is the number of its ease, so the order must follow Curve::Ease:
  // "0.2/1.1" finds '/' at 1, which is Linear.
  constexpr std::string_view kEases = ":/|";
  if (Text(first).find_first_of(kEases) == std::string::npos && Size() == first + 1) return {{0, Float(first)}};
  std::vector<Curve::Key> keys;
  for (const std::string_view word : Words().subspan(first)) {
    const size_t split = word.find_first_of(kEases);
    if (split == std::string_view::npos) Fail(fmt::format("\"{}\" is not a key such as 0.5:1", word));
    const Curve::Key key{ParseFloat(word.substr(0, split)), ParseFloat(word.substr(split + 1)),
                         static_cast<Curve::Ease>(kEases.find(word[split]))};
    // Curve::Evaluate searches by time and relies on this order. Equal times pass and make a jump.
    if (!keys.empty() && key.time < keys.back().time) Fail(fmt::format("the key \"{}\" is out of order", word));
    keys.push_back(key);
  }
  return Curve(std::move(keys));
}

size_t TextTable::Field::IndexAmong(std::span<const std::string_view> names, size_t index) const {
  const auto found = std::ranges::find(names, Text(index));
  if (found == names.end()) Fail(fmt::format("\"{}\" is none of {}", Text(index), fmt::join(names, ", ")));
  return found - names.begin();
}

void TextTable::Field::Fail(std::string_view problem) const {
  throw AssetError(fmt::format("{}, line {}: {}.", *place_, line_, problem));
}

// A key that comes twice yields its first field; the others are reached through Fields.
const TextTable::Field* TextTable::Entry::Find(std::string_view key) const {
  const auto found = std::ranges::find(fields_, key, &Field::key_);
  return found == fields_.end() ? nullptr : &*found;
}

const TextTable::Field& TextTable::Entry::operator[](std::string_view key) const {
  if (const Field* field = Find(key)) return *field;
  // There is no field to blame, so the error gives the line of the heading.
  Fail(fmt::format("\"{}\" is missing", key));
}

// The fallback stands in for a missing key only; a key that is there with a malformed word, or
// with none, still throws.
float TextTable::Entry::Float(std::string_view key, float fallback) const {
  const Field* field = Find(key);
  return field ? field->Float() : fallback;
}

int TextTable::Entry::Int(std::string_view key, int fallback) const {
  const Field* field = Find(key);
  return field ? field->Int() : fallback;
}

bool TextTable::Entry::Bool(std::string_view key, bool fallback) const {
  const Field* field = Find(key);
  return field ? field->Bool() : fallback;
}

std::string TextTable::Entry::Text(std::string_view key, std::string_view fallback) const {
  const Field* field = Find(key);
  return field ? field->Text() : std::string(fallback);
}

void TextTable::Entry::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const Field& field : fields_) {
    if (std::ranges::find(keys, field.key_) == keys.end()) field.Fail(fmt::format("\"{}\" is unknown", field.key_));
  }
}

TextTable::TextTable(std::string_view text, std::string fileName) : fileName_(std::move(fileName)) {
  for (int line = 1; !text.empty(); ++line) {
    const size_t end = std::min(text.find('\n'), text.size());
    ReadLine(SkipBlanks(text.substr(0, end)), line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

TextTable TextTable::Load(std::string_view assetPath) { return {Assets::ReadText(assetPath), std::string(assetPath)}; }

void TextTable::Open(std::string name, int line) {
  Field& heading = entries_.emplace_back().heading_;
  // Built before the name is moved away below. The fields of the entry share this one string.
  heading.place_ = std::make_shared<std::string>(name.empty() ? fileName_ : fmt::format("{} [{}]", fileName_, name));
  heading.key_ = std::move(name);
  heading.line_ = line;
}

void TextTable::ReadLine(std::string_view text, int line) {
  if (text.empty() || text[0] == '#') return;
  if (text[0] == '[') {
    const size_t close = text.find(']');
    // Opened before the bracket is checked, so that Fail has a heading to report; an unclosed name
    // is the rest of the line.
    Open(std::string(text.substr(1, close - 1)), line);
    if (close == std::string_view::npos) entries_.back().Fail("the bracket is not closed");
    text = SkipBlanks(text.substr(close + 1));
    if (!EndsLine(text)) entries_.back().Fail("fields go on the lines below the name");
    return;
  }

  if (entries_.empty()) Open("", line);
  Field& field = entries_.back().fields_.emplace_back();
  // Place and line come before the words, since Fail dereferences the place.
  field.place_ = entries_.back().heading_.place_;
  field.line_ = line;
  for (; !EndsLine(text); text = SkipBlanks(text)) {
    // For "two words" in its quotes, quote is 1 and end is 10: nine characters are kept and eleven
    // are dropped, both marks included.
    const size_t quote = text[0] == '"' ? 1 : 0;
    const size_t end = quote ? text.find('"', 1) : std::min(text.find_first_of(kBlanks), text.size());
    if (end == std::string_view::npos) field.Fail("the quotation mark is not closed");
    field.words_.emplace_back(text.substr(quote, end - quote));
    text.remove_prefix(end + quote);
  }
  // The text was neither empty nor a comment, so the loop has run at least once and there is a
  // first word to become the key.
  field.key_ = std::move(field.words_.front());
  field.words_.erase(field.words_.begin());
}

const TextTable::Entry* TextTable::Find(std::string_view name) const {
  const auto found = std::ranges::find(entries_, name, &Entry::Name);
  return found == entries_.end() ? nullptr : &*found;
}

const TextTable::Entry& TextTable::operator[](std::string_view name) const {
  if (const Entry* entry = Find(name)) return *entry;
  throw AssetError(fmt::format("{} has no entry [{}].", fileName_, name));
}

}  // namespace kelmo
