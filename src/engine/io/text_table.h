#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace kelmo {

// The one format of everything that a designer tunes:
//
//   # A comment.
//   [Kettle]
//   size 1 2
//   tint #F2635F
//   whistle 0:0 0.2:1.1 1:1      # A curve: time:value; "time/value" leaves in a line, "time|value" holds.
//   label "two words"
//
// Whatever is missing or malformed throws an AssetError that names the file, the line and the entry.
class TextTable {
 public:
  // One line: a key and its words.
  class Field {
   public:
    const std::string& Key() const { return key_; }
    std::span<const std::string> Words() const { return words_; }
    size_t Size() const { return words_.size(); }

    const std::string& Text(size_t index = 0) const;
    float Float(size_t index = 0) const;
    int Int(size_t index = 0) const;
    bool Bool(size_t index = 0) const;  // "true" or "false"; a key on its own is true.
    Vector2 ToVector2(size_t first = 0) const { return {Float(first), Float(first + 1)}; }
    Vector3 ToVector3(size_t first = 0) const { return {Float(first), Float(first + 1), Float(first + 2)}; }
    Color ToColor(size_t index = 0) const;  // #RRGGBB or #RRGGBBAA.
    Curve ToCurve(size_t first = 0) const;  // All the words from there on; a lone number is a constant.

    // The word's place among `names`, as an enum whose values count from 0.
    template <class Enum = size_t>
    Enum Choice(std::span<const std::string_view> names, size_t index = 0) const {
      return static_cast<Enum>(IndexAmong(names, index));
    }

    // For a notation that keeps numbers inside a word.
    float ParseFloat(std::string_view text) const;

    [[noreturn]] void Fail(std::string_view problem) const;

   private:
    friend class TextTable;
    size_t IndexAmong(std::span<const std::string_view> names, size_t index) const;

    std::string key_;
    std::vector<std::string> words_;
    std::shared_ptr<const std::string> place_;  // The file and the entry.
    int line_ = 0;
  };

  // A name in brackets and the fields under it. A key may come more than once.
  class Entry {
   public:
    const std::string& Name() const { return heading_.key_; }
    std::span<const Field> Fields() const { return fields_; }

    const Field* Find(std::string_view key) const;
    const Field& operator[](std::string_view key) const;

    // The first word of a field that may be left out.
    float Float(std::string_view key, float fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;

    // Catches misspelt keys.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void Fail(std::string_view problem) const { heading_.Fail(problem); }

   private:
    friend class TextTable;

    Field heading_;
    std::vector<Field> fields_;
  };

  TextTable(std::string_view text, std::string fileName);

  static TextTable Load(std::string_view assetPath);

  // Fields before the first bracket form an entry whose name is empty.
  std::span<const Entry> Entries() const { return entries_; }
  const Entry* Find(std::string_view name) const;
  const Entry& operator[](std::string_view name) const;

 private:
  void Open(std::string name, int line);
  void ReadLine(std::string_view text, int line);

  std::string fileName_;
  std::vector<Entry> entries_;
};

}  // namespace kelmo
