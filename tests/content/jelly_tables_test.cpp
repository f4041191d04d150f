/*
 * Checks the tables that say which jellies merge into what. One test loads the game's own tables
 * and plays merges through until nothing new turns up; the others have With join the real table of
 * kinds to a few recipes written in the test, then ask the merge database, or hand both tables to
 * a JellyHub. Faulty text has to fail while the tables are built, and a clash between sound tables
 * when the hub receives them, in both cases with an AssetError that names the culprit.
 */
#include "content/jelly_tables.h"

#include <gmock/gmock.h>

#include <set>

#include "characters/objects/jobject_blueprint.h"
#include "engine/io/files.h"
#include "engine/io/text_table.h"
#include "support/play.h"
#include "world/jelly/jelly.h"
#include "world/jelly/jelly_hub.h"

namespace kelmo {
namespace {

using enum JellyType;

class Recipes : public Play {
 protected:
  void SetUp() override { OpenEmptyStage(); }

  static std::unique_ptr<JellyTables> With(const std::string& recipes, const std::string& moreKinds = {}) {
    return std::make_unique<JellyTables>(TextTable(Assets::ReadText("tables/jellies.txt") + moreKinds, "jellies.txt"),
                                         TextTable("[Start]\nkinds Red\nobjects Door\n" + recipes, "recipes.txt"));
  }
};

// Drops every plain jelly that can be had on every jelly that can be had, until nothing new comes of it.
TEST_F(Recipes, LeadFromTheToolbarToEveryKindAndEveryObject) {
  const JellyTables& tables = LoadJellyTables();
  std::set<JellyType> kinds(tables.startingKinds.begin(), tables.startingKinds.end());
  std::set<const Blueprint*> objects(tables.startingObjects.begin(), tables.startingObjects.end());
  std::set<int32_t> jellies;
  std::set<const JellyMergeCase*> used;

  // exchange stores the new total and returns the one before, so the loop ends after a pass that
  // adds neither a kind nor a jelly. Objects are left out of the total, as they open no further
  // merges.
  for (size_t known = 0; std::exchange(known, kinds.size() + jellies.size()) != kinds.size() + jellies.size();) {
    for (const JellyType kind : kinds) jellies.insert(CompoundType(kind).RawValue());
    // The body inserts into both sets, so it walks copies: jellies found now wait for the next
    // pass, and a new kind is dropped from the next jelly on.
    for (const int32_t below : std::set(jellies)) {
      for (const JellyType kind : std::set(kinds)) {
        const CompoundType merged = Jelly(kind).TypeAfterMergeWithJelly(Jelly(CompoundType(below)));
        const JellyMergeCase* recipe = tables.mergeDatabase.FindCase(merged);
        if (!recipe) {
          jellies.insert(merged.RawValue());
          continue;
        }
        used.insert(recipe);
        if (const auto* newKind = dynamic_cast<const JellyBlueprint*>(recipe->Result))
          kinds.insert(newKind->Type);
        else
          objects.insert(recipe->Result);
        objects.insert(recipe->AlternativeResult.begin(), recipe->AlternativeResult.end());
      }
    }
  }
  EXPECT_EQ(kinds.size(), 15);
  EXPECT_EQ(objects.size(), kJObjectTypeCount);
  // A recipe that is never used is either out of reach or hidden behind one that stands before it.
  for (const JellyMergeCase& recipe : tables.mergeDatabase.MergeCases)
    EXPECT_TRUE(used.contains(&recipe)) << recipe.Name;
}

TEST_F(Recipes, MatchInAnyOrderAndTheFirstThatFitsWins) {
  const auto tables = With(
      "[exact]\nmix Red Yellow\ngives Brick\n[loose]\nmix Any Red\ngives Water\n"
      "[double]\nmix Red Red Grass\ngives Apple\n");
  // Red and Yellow fit the loose recipe too, but exact stands first. Amounts count: Red Grass
  // Grass has one Red too few for double. An empty name means that no recipe fits.
  for (const auto& [jelly, name] : {std::pair{CompoundType(Red, Yellow), "exact"},
                                    {CompoundType(Yellow, Red), "exact"},
                                    {CompoundType(Grass, Red), "loose"},
                                    {CompoundType(Red, Grass, Red), "double"},
                                    {CompoundType(Red, Grass, Grass), ""},
                                    {CompoundType(Red, Yellow, Grass), ""},
                                    {CompoundType(Red), ""}}) {
    const JellyMergeCase* found = tables->mergeDatabase.FindCase(jelly);
    EXPECT_EQ(found ? found->Name : "", name) << jelly.ToString();
  }
}

TEST_F(Recipes, AlternativesAreEquallyLikelyButDoNotCountAsMergeResults) {
  const auto tables = With("[three]\nmix Red Yellow\ngives Brick Water Apple\n");
  std::map<const Blueprint*, int> drawn;
  for (int draw = 0; draw < 3000; ++draw)
    ++drawn[tables->mergeDatabase.MergeResultFromCompoundType(CompoundType(Red, Yellow))];
  ASSERT_EQ(drawn.size(), 3);
  // Each count should be 1000 with a standard deviation of about 26, so 120 leaves more than four
  // deviations of room.
  for (const auto& [result, count] : drawn) EXPECT_NEAR(count, 1000, 120);

  JellyHub hub;
  hub.SetTables(tables->kinds, tables->mergeDatabase);
  EXPECT_TRUE(hub.IsJellyTypeMergeResult(Brick));
  EXPECT_FALSE(hub.IsJellyTypeMergeResult(Water));
}

TEST_F(Recipes, AFaultyTableIsRefusedWithTheNameOfTheEntry) {
  using testing::HasSubstr;
  using testing::ThrowsMessage;
  for (const char* fault : {"mix Red Grass\ngives Brick", "mix Red Grass\ngives Apple Door", "mix Red\ngives Water",
                            "mix Red Blue\ngives Water", "mix Red Grass\ngives Pony", "mix Red Grass\ngives",
                            "mix Red Grass\ngives Water\ngives Sticky", "mix Red Grass\nmix Red Yellow\ngives Water"}) {
    EXPECT_THAT([&] { With(std::string("[good]\nmix Red Yellow\ngives Brick\n[culprit]\n") + fault); },
                ThrowsMessage<AssetError>(HasSubstr("culprit")))
        << fault;
  }
  EXPECT_THAT([] { With("", "[Water]\n"); }, ThrowsMessage<AssetError>(HasSubstr("Water")));
}

TEST_F(Recipes, TheHubRefusesAKindWithTwoBlueprintsOrTwoRecipes) {
  using testing::HasSubstr;
  using testing::ThrowsMessage;
  const auto tables = With("[orange]\nmix Red Yellow\ngives Brick\n[chance]\nmix Red Grass\ngives Water Brick\n");
  JellyHub hub;
  EXPECT_NO_THROW(hub.SetTables(tables->kinds, tables->mergeDatabase)) << "an alternative may be another's result";

  std::vector<JellyBlueprint> listedTwice = tables->kinds;
  listedTwice.push_back(tables->kinds[2]);
  EXPECT_THAT([&] { hub.SetTables(listedTwice, tables->mergeDatabase); },
              ThrowsMessage<AssetError>(HasSubstr(ToString(tables->kinds[2].Type))));

  JellyMergeDatabase madeTwice = tables->mergeDatabase;
  // Built by hand on a copy, this case does not pass through the checks of the table, so it is the
  // hub that has to refuse it. Count is the number of Recipe places in use.
  madeTwice.MergeCases.push_back(
      {.Name = "again", .Count = 2, .Recipe = {Yellow, Grass}, .Result = madeTwice.MergeCases[0].Result});
  EXPECT_THAT([&] { hub.SetTables(tables->kinds, madeTwice); }, ThrowsMessage<AssetError>(HasSubstr("again")));
}

}  // namespace
}  // namespace kelmo
