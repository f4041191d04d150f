/*
 * Parses small tables from strings and checks the values read from them, the exact text of the
 * errors, and which paths Assets::Resolve accepts. Values are converted only when asked for, so a
 * mistake may surface while the table is parsed, looked up or converted.
 */
#include "engine/io/text_table.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"

namespace kelmo {
namespace {

TEST(TextTable, ReadsWordsColoursAndCurves) {
  const TextTable table("# Kitchen\n[Kettle]\ntint #FF000080  # red\nlabel \"two words\"\nwhistle 0/0 1|2 2:5 3:4\n",
                        "t");
  const TextTable::Entry& kettle = table["Kettle"];
  EXPECT_EQ(ToColor32(kettle["tint"].ToColor()), (Color32{255, 0, 0, 128}));
  EXPECT_EQ(kettle.Text("label"), "two words");
  const Curve whistle = kettle["whistle"].ToCurve();
  // The mark in a key rules the stretch after it: "0/0" runs straight to the next key, giving 0.5
  // at 0.25, and "1|2" holds 2 until time 2. Halfway from 5 to 4 gives 4.5, and times outside the
  // keys take the nearest end's value.
  for (const auto& [time, value] : {std::pair{-1.f, 0.f}, {0.25f, 0.5f}, {1.9f, 2.f}, {2.5f, 4.5f}, {9.f, 4.f}}) {
    EXPECT_FLOAT_EQ(whistle.Evaluate(time), value) << time;
  }
}

TEST(TextTable, AMistakeNamesItsFileEntryAndLine) {
  for (const auto& [line, problem] : {std::pair{"boil 1:0 0:1", "line 2: the key \"0:1\" is out of order."},
                                      {"boil hot", "line 2: \"hot\" is not a number."},
                                      {"boil nan", "line 2: \"nan\" is not a number."},
                                      {"boil", "line 2: \"boil\" needs at least 1 value(s)."},
                                      {"boil \"1", "line 2: the quotation mark is not closed."},
                                      {"bole 1", "line 1: \"boil\" is missing."}}) {
    const std::string text = std::string("[Kettle]\n") + line;
    EXPECT_THAT([&] { TextTable(text, "kitchen.txt")["Kettle"]["boil"].ToCurve(); },
                testing::ThrowsMessage<AssetError>(std::string("kitchen.txt [Kettle], ") + problem));
  }
}

TEST(Assets, APathFromOutsideCannotLeaveThem) {
  using namespace std::string_literals;
  EXPECT_EQ(Assets::Resolve(Assets::Root() / "pages/../texts/a"), "texts/a");
  // The s suffix keeps the zero byte in the last path; as a plain C string it would end after "a"
  // and look harmless.
  for (const std::string& path : {"../a"s, "pages/../../a"s, "/etc/passwd"s, "file:///etc/passwd"s, "a\0b"s}) {
    EXPECT_EQ(Assets::Resolve(path), std::nullopt) << path;
  }
}

}  // namespace
}  // namespace kelmo
