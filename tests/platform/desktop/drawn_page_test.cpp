/*
 * Packs a drawn page into bytes and unpacks it again, and checks that the result is either the
 * same page or none.
 */
#include <gtest/gtest.h>

#include "platform/desktop/html_page.h"

namespace kelmo {
namespace {

Bytes Packed(const DrawnPage& page) {
  Bytes room(1000);
  room.resize(page.Pack(room));
  return room;
}

TEST(DrawnPage, ComesFromAnotherProcessWholeOrNotAtAll) {
  DrawnPage page{.sheet = Image(3, 2, {1, 2, 3, 4}),
                 .targets = {"next.html", "//elsewhere/x"},
                 .links = {{0, 0, 3, 1, 0}, {1, 0, 2, 2, 1}},
                 .pictures = {"boat.png", ""}};
  page.sheet.At(2, 1) = {9, 8, 7, 6};
  Bytes packed = Packed(page);
  const std::optional<DrawnPage> back = DrawnPage::Unpack(packed);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sheet, page.sheet);
  EXPECT_EQ(back->pictures, page.pictures);
  EXPECT_EQ(back->LinkAt(0, 0), "next.html");
  // Both links cover this point, and the later one in the list wins.
  EXPECT_EQ(back->LinkAt(1, 0), "//elsewhere/x");
  EXPECT_EQ(back->LinkAt(1, 1), "//elsewhere/x");
  EXPECT_EQ(back->LinkAt(0, 1), std::nullopt);
  EXPECT_EQ(back->LinkAt(3, 0), std::nullopt);

  for (size_t size = 0; size < packed.size(); ++size) {
    EXPECT_FALSE(DrawnPage::Unpack(std::span(packed).first(size))) << size;
  }
  packed.push_back(0);
  EXPECT_FALSE(DrawnPage::Unpack(packed));
  // One byte was added above, so taking off two leaves room that is one byte short of the page.
  EXPECT_THROW(page.Pack(std::span(packed).first(packed.size() - 2)), std::length_error);

  // The last number is an index into the targets, of which there are only 0 and 1.
  page.links.push_back({0, 0, 1, 1, 2});
  EXPECT_FALSE(DrawnPage::Unpack(Packed(page))) << "a link to no target";
}

}  // namespace
}  // namespace kelmo
