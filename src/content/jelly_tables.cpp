/*
 * Turns two text tables into the jelly kinds, the merge recipes and the player's starting set.
 * Kinds are read first, because recipes hold pointers to them. RecipeReader then goes through the
 * starting objects and the recipes, remembering what has been given so that a second source is
 * refused. Any mistake in a table ends the loading with an error at the field or entry concerned.
 * LoadJellyTables keeps the one result for the whole program.
 */
#include "content/jelly_tables.h"

#include <algorithm>
#include <set>

#include "characters/objects/jobject_blueprint.h"
#include "content/objects/object_blueprints.h"
#include "engine/io/text_table.h"
#include "engine/models/models.h"
#include "world/jelly/jelly_hub.h"

namespace kelmo {
namespace {

constexpr std::string_view kStart = "Start";
constexpr std::string_view kWildcard = "Any";

// The search starts at index 1, so the name at index 0 counts as no kind. The distance is taken
// from the true beginning, which makes it the enum's value: the first name searched gives 1.
std::optional<JellyType> KindNamed(std::string_view name) {
  const auto found = std::ranges::find(kJellyTypeNames.begin() + 1, kJellyTypeNames.end(), name);
  if (found == kJellyTypeNames.end()) return std::nullopt;
  return static_cast<JellyType>(found - kJellyTypeNames.begin());
}

JellyType ReadKind(const TextTable::Field& field, const std::string& word) {
  const std::optional<JellyType> kind = KindNamed(word);
  // Fail throws, so the value below is always there.
  if (!kind) field.Fail(word + " is no kind of jelly");
  return *kind;
}

// Only the first of two lines for one key would be read, and the second would be quietly passed over.
void AllowOnlyOnce(const TextTable::Entry& entry, std::initializer_list<std::string_view> keys) {
  entry.AllowOnly(keys);
  std::set<std::string_view> seen;
  for (const TextTable::Field& field : entry.Fields())
    if (!seen.insert(field.Key()).second) field.Fail(field.Key() + " is given twice");
}

JellyBlueprint ReadBlueprint(const TextTable::Entry& entry, JellyType type) {
  AllowOnlyOnce(entry, {"name", "behaviour", "render", "color", "texture", "topgrowth"});
  JellyBlueprint blueprint;
  blueprint.Name = entry["name"].Text();
  blueprint.Type = type;
  blueprint.Behaviour = entry["behaviour"].Choice<JellyBehaviour>(kJellyBehaviourNames);
  blueprint.RenderType = entry["render"].Choice<JellyRenderType>(kJellyRenderTypeNames);
  blueprint.BaseColor = entry["color"].ToColor();
  blueprint.TextureIndex = entry["texture"].Int();
  // The only key that may be left out. Topgrowth then stays empty.
  if (const TextTable::Field* card = entry.Find("topgrowth")) {
    auto growth = std::make_shared<TopgrowthBlueprint>();
    growth->mesh = Models::CardMesh("jellies/topgrowth", card->Text());
    blueprint.Topgrowth = std::move(growth);
  }
  return blueprint;
}

// Checks every entry first, then reads by type and not in the table's order. So the kind of type t
// always lands at index t - 1, which ReadResult counts on.
std::vector<JellyBlueprint> ReadKinds(const TextTable& table) {
  std::set<std::string_view> seen;
  for (const TextTable::Entry& entry : table.Entries()) {
    if (!KindNamed(entry.Name())) entry.Fail("there is no such kind of jelly");
    if (!seen.insert(entry.Name()).second) entry.Fail("this kind is listed twice");
  }
  std::vector<JellyBlueprint> kinds;
  for (size_t type = 1; type < kJellyTypeNames.size(); ++type)
    kinds.push_back(ReadBlueprint(table[kJellyTypeNames[type]], static_cast<JellyType>(type)));
  return kinds;
}

// Reads recipes, and sees to it that nothing has two sources.
class RecipeReader {
 public:
  explicit RecipeReader(std::span<const JellyBlueprint> kinds) : kinds_(kinds) {}

  const JObjectBlueprint* ReadObject(const TextTable::Field& field, const std::string& word) {
    const std::optional<JObjectType> type = JObjectTypeFromName(word);
    if (!type || type == JObjectType::None) field.Fail(word + " is no jelly kind and no object");
    // Starting objects come through here as well, and before any recipe, so a recipe that gives
    // one of them is refused.
    Claim(field, word);
    return &ObjectBlueprint(*type);
  }

  JellyMergeCase ReadRecipe(const TextTable::Entry& entry) {
    AllowOnlyOnce(entry, {"mix", "gives"});
    JellyMergeCase recipe{.Name = entry.Name()};

    const TextTable::Field& mix = entry["mix"];
    if (mix.Size() < 2 || mix.Size() > recipe.Recipe.size()) mix.Fail("a recipe takes two to four kinds");
    // Counts the wildcards too, though they take no slot below. "Red Any Grass" gives a count of 3
    // with Red and Grass in the first two slots, and the difference tells how many may be
    // anything.
    recipe.Count = static_cast<int>(mix.Size());
    size_t slot = 0;
    for (const std::string& word : mix.Words())
      if (word != kWildcard) recipe.Recipe[slot++] = ReadKind(mix, word);

    const TextTable::Field& gives = entry["gives"];
    // Only a kind in first place is claimed, so several recipes may offer the same kind as an
    // alternative. Objects are claimed in ReadObject, whichever place they have.
    if (KindNamed(gives.Text())) Claim(gives, gives.Text());
    recipe.Result = ReadResult(gives, gives.Text());
    for (const std::string& word : gives.Words().subspan(1))
      recipe.AlternativeResult.push_back(ReadResult(gives, word));
    return recipe;
  }

 private:
  const Blueprint* ReadResult(const TextTable::Field& field, const std::string& word) {
    // Points into the kinds of the JellyTables being built, so that vector must not grow or move
    // afterwards.
    if (const std::optional<JellyType> kind = KindNamed(word)) return &kinds_[static_cast<size_t>(*kind) - 1];
    return ReadObject(field, word);
  }

  void Claim(const TextTable::Field& field, const std::string& word) {
    if (!given_.insert(word).second) field.Fail(word + " is given by an earlier entry");
  }

  std::span<const JellyBlueprint> kinds_;
  std::set<std::string> given_;
};

}  // namespace

JellyTables::JellyTables(const TextTable& kindTable, const TextTable& recipeTable) : kinds(ReadKinds(kindTable)) {
  RecipeReader reader(kinds);
  const TextTable::Entry& start = recipeTable[kStart];
  AllowOnlyOnce(start, {"kinds", "objects"});
  // Starting kinds are not claimed, unlike starting objects, so a recipe may still give one.
  for (const std::string& word : start["kinds"].Words()) startingKinds.push_back(ReadKind(start["kinds"], word));
  for (const std::string& word : start["objects"].Words())
    startingObjects.push_back(reader.ReadObject(start["objects"], word));

  // The start entry shares the table with the recipes and is told apart by its address.
  for (const TextTable::Entry& entry : recipeTable.Entries())
    if (&entry != &start) mergeDatabase.MergeCases.push_back(reader.ReadRecipe(entry));
}

const JellyTables& LoadJellyTables() {
  // Built once, even if several threads call at the same time. If a table fails to load, nothing
  // is kept and the next call tries again.
  static const JellyTables tables(TextTable::Load("tables/jellies.txt"), TextTable::Load("tables/recipes.txt"));
  return tables;
}

void FillJellyHub(JellyHub& hub) { hub.SetTables(LoadJellyTables().kinds, LoadJellyTables().mergeDatabase); }

}  // namespace kelmo
