#include <gmock/gmock.h>

#include "characters/character/jcharacter_manager.h"
#include "framework/orders/order_manager.h"
#include "framework/persistence/application_data.h"
#include "framework/persistence/inventory_manager_io.h"
#include "framework/persistence/section_io.h"
#include "framework/persistence/world_io.h"
#include "interface/inventory/inventory_manager.h"
#include "support/records.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

using Records::Record;
using std::int16_t;
using std::uint8_t;
using testing::ElementsAre;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kPickup = -985403324;
constexpr int kSpawnObject = -1889562552;
constexpr int kSpawnJelly = -40236415;

const Bytes kHead = Record(63'900'000'000LL, 12.5f);
const Bytes kCamera = Record(40.f, -3.f);
const Bytes kOwned = Record(1, int16_t{7}, 2, int16_t{3}, int16_t{27});
const Bytes kPatterns = Record(1, 258);
const Bytes kJellyOrder = Record(kSpawnJelly, 1, 2.f, 0.5f, 0x513LL, 3.f, 4.f, 1, 5, 898628088);
const Bytes kObjectOrder = Record(kSpawnObject, 3, 5.f, -0.25f, JObjectType::Apple, -6.f, 0.f, 2);
const Bytes kOrders = Record(2, kJellyOrder, kObjectOrder);
const Bytes kClose = Record(uint8_t{0});
const Bytes kMedium = Record(uint8_t{1});

// Three characters side by side, each followed by what the version adds.
Bytes Characters(const auto&... rest) {
  return Record(0, 10.f, 1.f, -1.f, rest..., 1, 11.f, 1.f, 1.f, rest..., 2, 12.f, 1.f, 0.f, rest...);
}

Bytes DefaultCharacter(int id) { return Record(id, static_cast<float>(id - 1) * 2, 0.f, 1.f, 1, false); }

// What the game writes after reading the record.
Bytes Rewritten(const Bytes& record, InventoryManager& inventory) {
  World world;
  ByteReader reader(record);
  WorldIO::Read(world, reader, inventory);
  ByteWriter writer;
  WorldIO::Write(world, writer);
  return writer.Bytes();
}

Bytes Rewritten(const Bytes& record) {
  InventoryManager inventory;
  return Rewritten(record, inventory);
}

TEST(WorldRecord, EveryVersionIsUpgradedToTheCurrentOne) {
  const Bytes riding = Characters(2, true, 8, -9);
  const Bytes walking = Characters(2, false);
  const Bytes firstCharacters = Record(10.f, 1.f, -1.f, 11.f, 1.f, 1.f, 12.f, 1.f, 0.f);
  struct Case {
    int version;
    Bytes stored;
    Bytes upgraded;
  };
  for (const auto& [version, stored, upgraded] : {
           Case{1, Record(9, 9, 9, firstCharacters, kCamera, kOwned),
                Record(1, Characters(1, false), kCamera, 0, kClose)},
           Case{2, Record(5, Characters(2), kCamera, kOwned), Record(2, walking, kCamera, 0, kClose)},
           Case{3, Record(1, Characters(2), kCamera, kOwned, kOrders), Record(1, walking, kCamera, kOrders, kClose)},
           Case{4, Record(2, Characters(2), kCamera, kOwned, kPatterns, kOrders),
                Record(2, walking, kCamera, kOrders, kClose)},
           Case{5, Record(2, riding, kCamera, kOwned, kPatterns, kOrders), Record(2, riding, kCamera, kOrders, kClose)},
           Case{6, Record(2, riding, kCamera, kOwned, kPatterns, kOrders, kMedium),
                Record(2, riding, kCamera, kOrders, kMedium)},
           Case{7, Record(2, riding, kCamera, kOrders, kMedium), Record(2, riding, kCamera, kOrders, kMedium)},
       }) {
    SCOPED_TRACE(version);
    InventoryManager inventory{.JObjectTypes = {JObjectType::Door}};
    EXPECT_EQ(Rewritten(Record(version, kHead, stored), inventory), Record(7, kHead, upgraded));
    EXPECT_EQ(inventory.JellyTypes.size(), version < 7 ? 1U : 0U);
    EXPECT_EQ(inventory.JObjectTypes.size(), version < 7 ? 2U : 1U);
    EXPECT_EQ(inventory.PatternJellies.HasKey(258), version >= 4 && version < 7);
  }
}

TEST(WorldRecord, IsRefusedWhenShortOrOfAnUnknownVersion) {
  const Bytes body = Record(kHead, 1, Characters(1, false), kCamera, kOrders, kMedium);
  for (int version : {0, 8, -1}) EXPECT_THROW(Rewritten(Record(version, body)), DamagedData);
  for (Bytes cut = Record(7, body); !cut.empty();) {
    cut.pop_back();
    EXPECT_THROW(Rewritten(cut), DamagedData) << cut.size();
  }
}

TEST(WorldRecord, OddValuesAreReadAsSavedForTheGameToBringBack) {
  // A camera and a character facing no direction far outside the world on a platform that is nowhere, a negative play
  // time, orders for a realm that does not exist with a delay longer than any game, with bits above the jelly's kind
  // and an animation that no drop knows, one already done and one in a state that no stage answers to, and a zoom
  // level that the camera does not know.
  const Bytes characters =
      Record(0, 5000.f, -900.f, -7.5f, 1, true, 1 << 30, -7, DefaultCharacter(1), DefaultCharacter(2));
  const Bytes farAway = Record(kSpawnJelly, 1, 2.f, 1e30f, 0x0100'0000'0513LL, -3000.f, 4.f, 9, 42, 0);
  const Bytes ready = Record(kSpawnJelly, 2, 2.f, 0.f, 0x513LL, 3.f, 4.f, 1, 9, 0);
  const Bytes stateless = Record(kSpawnObject, 99, 5.f, 0.f, JObjectType::Apple, 0.f, 0.f, 1);
  const Bytes orders = Record(3, farAway, ready, stateless);
  const Bytes odd = Record(7, 1LL, -5.f, 1, characters, 1e30f, -1e30f, orders, uint8_t{9});
  EXPECT_EQ(Rewritten(odd), odd);
}

TEST(WorldRecord, APlaceThatIsNoNumberFallsBackToItsDefaultButAnOrdersTimeIsKept) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const Bytes lost = Record(0, kNaN, 0.f, 1.f, 1, false);
  const Bytes stranger = Record(5, 1.f, 1.f, 1.f, 1, false);
  const Bytes gone = Record(2, 0.f, -kInfinity, 1.f, 1, false);
  const Bytes never = Record(1, kSpawnJelly, 1, kNaN, kInfinity, 0x513LL, 3.f, 4.f, 1, 5, 0);
  EXPECT_EQ(
      Rewritten(Record(7, 1LL, kNaN, 1, lost, stranger, gone, kInfinity, kNaN, never, kClose)),
      Record(7, 1LL, 0.f, 1, DefaultCharacter(0), DefaultCharacter(1), DefaultCharacter(2), 0.f, 0.f, never, kClose));
}

TEST(WorldRecord, AnOrderOfAnUnknownClassEndsTheRecordButKeepsTheWorld) {
  const Bytes front = Record(7, kHead, 1, Characters(1, false), kCamera);
  EXPECT_EQ(Rewritten(Record(front, 3, kJellyOrder, 12345, 1, kObjectOrder, kMedium)),
            Record(front, 1, kJellyOrder, kClose));
}

// Reads an order block, runs it for a few frames and writes it again.
Bytes Processed(const Bytes& block, int frames) {
  ByteReader reader(block);
  OrderManager orders;
  EXPECT_TRUE(orders.Read(reader));
  EXPECT_EQ(reader.Remaining(), 0U);
  for (int frame = 0; frame < frames; ++frame) orders.Process();
  ByteWriter writer;
  orders.Write(writer);
  return writer.Bytes();
}

TEST(Orders, ThatCouldNeverBeCarriedOutEndWithoutTouchingTheWorld) {
  for (const Bytes& order : {
           Record(kPickup, 0),
           Record(kSpawnJelly, 3, 2.f, 0.f, 0x200LL, kNaN, 4.f, 1, 5, 0),
           Record(kSpawnObject, 4, 5.f, 0.f, JObjectType::Apple, 0.f, 0.f, 1),
       })
    EXPECT_EQ(Processed(Record(1, order), 1), Record(0)) << testing::PrintToString(order);
}

TEST(Orders, OfWhatTheGameDoesNotKnowOrThatNeverRunOutWaitAsTheyWereRead) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  for (const Bytes& order : {
           // A jelly of a kind without a blueprint, one of no kind at all, and an object of a type without one.
           Record(kSpawnJelly, 1, 2.f, 0.f, 0x6300LL, 3.f, 4.f, 1, 5, 0),
           Record(kSpawnJelly, 0, 2.f, 0.f, 0LL, 3.f, 4.f, 1, 5, 0),
           Record(kSpawnObject, 3, 5.f, -1.f, static_cast<JObjectType>(500), 0.f, 0.f, 1),
           // Times that are no number, or that never end.
           Record(kSpawnJelly, 1, kNaN, kNaN, 0x200LL, 3.f, 4.f, 1, 5, 0),
           Record(kSpawnObject, 1, kInfinity, kInfinity, JObjectType::Apple, 0.f, 0.f, 1),
       }) {
    const Bytes block = Record(1, order);
    EXPECT_EQ(Processed(block, 3), block) << testing::PrintToString(order);
  }
}

// A section at column 0, row 0 whose second cell holds the given value.
Bytes Section(std::int64_t cell, const auto&... objects) {
  return Record(1, 1024, 0LL, cell, Bytes(1022UL * 8), 0, 0, static_cast<int>(sizeof...(objects)), objects...);
}

SectionRecord ReadSection(const Bytes& record) {
  ByteReader reader(record);
  return SectionIO::Read(reader);
}

TEST(SectionRecord, ObjectsOfEveryVersionAreUpgraded) {
  using enum JObjectType;
  const Bytes defaultPath = Record(uint8_t{0}, uint8_t{18});
  const Bytes ownPath = Record(uint8_t{3}, uint8_t{9});
  for (const auto& [stored, upgraded] : {
           std::pair{Record(1, Lamp, -0.7f, 5.9f), Record(4, Lamp, 0, 5, false)},
           {Record(2, MovingObject, 1.f, 2.f, true), Record(4, MovingObject, 1, 2, true, defaultPath)},
           {Record(3, MovingObject, 1, 2, uint8_t{7}), Record(4, MovingObject, 1, 2, true, defaultPath)},
           {Record(4, MovingObject, 1, 2, false, ownPath), Record(4, MovingObject, 1, 2, false, ownPath)},
       }) {
    ByteWriter writer;
    SectionIO::Write(ReadSection(Section(511, stored, stored)), writer);
    EXPECT_EQ(writer.Bytes(), Section(511, upgraded, upgraded));
  }
}

TEST(SectionRecord, LosesOnlyWhatCannotBe) {
  // Bits above the kind, what follows an empty slot, and kinds that the game does not know are all kept as saved:
  // the section leaves out of play what it cannot show.
  for (const std::int64_t stored :
       {0x0100'0000'0513LL, 0x0007'0001'FFLL, 0x0000'0063'00LL, 0x6300'0001'00LL, 0x0000'0000'05LL})
    EXPECT_EQ(ReadSection(Section(stored)).cells[1], stored) << stored;

  // An object at no cell, or millions of cells away, and one of a later version are left out, and reading goes on
  // after each. One far from its section is kept with it, and a kind without a blueprint is left for the section to
  // refuse.
  const Bytes lamp = Record(4, JObjectType::Lamp, 1, 1, true);
  const Bytes unknown = Record(4, static_cast<JObjectType>(999), 2, 2, false);
  const SectionRecord section = ReadSection(
      Section(511, Record(4, JObjectType::Bed, 500, -1, false), Record(1, JObjectType::Bed, kNaN, 0.f),
              Record(2, JObjectType::Bed, 0.f, 1e20f, true), Record(4, JObjectType::Bed, 0, 1 << 24, false), lamp,
              Record(5, JObjectType::Bed), lamp, unknown, Record(4, JObjectType::Lamp, 32, 32, false)));
  const JObjectRecord readLamp{JObjectType::Lamp, {1, 1}, true};
  EXPECT_THAT(section.objects, ElementsAre(JObjectRecord{JObjectType::Bed, {500, -1}}, readLamp, readLamp,
                                           JObjectRecord{static_cast<JObjectType>(999), {2, 2}},
                                           JObjectRecord{JObjectType::Lamp, {32, 32}}));
}

TEST(SectionRecord, IsRefusedWhenItsShapeIsWrong) {
  const Bytes cells(1024UL * 8);
  EXPECT_NO_THROW(ReadSection(Record(1, 1024, cells, 0, 0, 0)));
  EXPECT_TRUE(ReadSection(Record(1, 1024, cells, 0, 0, -3)).objects.empty());
  for (const Bytes& record :
       {Record(2, 1024, cells, 0, 0, 0), Record(1, 1023, cells, 0, 0, 0), Record(1, 1025, cells, 0LL, 0, 0, 0),
        Record(1, 1024, cells, 0, 0, 1), Record(1, 1024, cells, 0, 0, 1 << 30)})
    EXPECT_THROW(ReadSection(record), DamagedData);
}

Bytes InventoryAfter(std::initializer_list<Bytes> records) {
  InventoryManager inventory;
  for (const Bytes& record : records) {
    ByteReader reader(record);
    InventoryManagerIO::Read(inventory, reader);
    EXPECT_EQ(reader.Remaining(), 0U);
  }
  ByteWriter writer;
  InventoryManagerIO::Write(inventory, writer);
  return writer.Bytes();
}

Bytes PatternsUpTo(int count) {
  Bytes patterns = Record(count);
  for (int i = 0; i < count; ++i) Records::Append(patterns, 0x0101 + i % 10 + (i / 10 << 8));
  return patterns;
}

TEST(InventoryRecord, TheCurrentVersionReplacesAndAnOldOneOnlyFillsUp) {
  const Bytes current = Record(7, kOwned, 2, 513, 258);
  EXPECT_EQ(InventoryAfter({Record(7, 1, int16_t{9}, 0, PatternsUpTo(15)), current}), current);
  EXPECT_EQ(InventoryAfter({current, Record(6, kOwned, 1, 513)}), current);
  EXPECT_EQ(InventoryAfter({Record(5, 0, 0, PatternsUpTo(20))}), Record(7, 0, 0, PatternsUpTo(15)));
}

TEST(InventoryRecord, DropsRepeatedAndUnknownPatterns) {
  EXPECT_EQ(InventoryAfter({Record(7, kOwned, 4, 258, 513, 258, 0x6302)}), Record(7, kOwned, 2, 513, 258));
}

TEST(InventoryRecord, KeepsTheKindsAsSaved) {
  // Repeated and unknown kinds, and a count below zero for none.
  const Bytes odd = Record(7, 3, int16_t{7}, int16_t{7}, int16_t{200}, 1, int16_t{999}, 0);
  EXPECT_EQ(InventoryAfter({odd}), odd);
  EXPECT_EQ(InventoryAfter({Record(7, -1, -5, 0)}), Record(7, 0, 0, 0));
}

TEST(ApplicationRecord, EveryVersionIsUpgraded) {
  const Bytes counters = Record(2, "A", 1, "ShowWimble", 4);
  const Bytes noTimes = Record(0LL, 0LL, 0LL);
  for (const auto& [stored, upgraded] : {
           std::pair{Record(1, 6, true), Record(3, 6, true, 0, noTimes)},
           {Record(2, 6, false, 3, "ShowWimble", 9, "A", 1, "ShowWimble", 4), Record(3, 6, false, counters, noTimes)},
           {Record(3, 6, true, counters, 1LL, 2LL, 3LL), Record(3, 6, true, counters, 1LL, 2LL, 3LL)},
           // Counts and times that the game never reaches are read as saved.
           {Record(3, -6, true, 1, "A", -1, -1LL, 0x7FFF'FFFF'FFFF'FFFFLL, 3LL),
            Record(3, -6, true, 1, "A", -1, -1LL, 0x7FFF'FFFF'FFFF'FFFFLL, 3LL)},
       }) {
    ByteReader reader(stored);
    ByteWriter writer;
    ApplicationDataIO::Write(ApplicationDataIO::Read(reader), writer);
    EXPECT_EQ(writer.Bytes(), upgraded);
  }
}

TEST(ByteRecords, ALongTextHasItsLengthInGroupsOfSevenBits) {
  const std::string text(300, 'x');
  ByteWriter writer;
  writer.WriteString(text);
  EXPECT_THAT(std::span(writer.Bytes()).first(2), ElementsAre(0xAC, 0x02));
  EXPECT_EQ(ByteReader(writer.Bytes()).ReadString(), text);
  EXPECT_THROW(ByteReader(Bytes(6, 0xFF)).ReadString(), DamagedData);
}

}  // namespace
}  // namespace kelmo
