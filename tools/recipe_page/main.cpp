// Prints docs/recipes.md, the parents' list of what jellies turn into.
#include <fmt/format.h>

#include <cstdio>
#include <map>

#include "characters/objects/jobject_blueprint.h"
#include "content/jelly_tables.h"
#include "engine/io/files.h"

namespace kelmo {
namespace {

// A kind's number less one is its index in the table: number 3 reads kinds[2]. None has no entry
// there and stands for a free choice in a recipe.
std::string NameOf(JellyType kind) {
  return kind == JellyType::None ? "any jelly" : LoadJellyTables().kinds[static_cast<size_t>(kind) - 1].Name;
}

// What a parent would call it, where that is not its name in the tables.
std::string NameOf(JObjectType type) {
  using enum JObjectType;
  // Built once, on the first call. A type needs an entry only if the name that ToString gives it
  // would not do on the page.
  static const std::map<JObjectType, std::string> kNames = {{BeanStalk, "Beanstalk"},
                                                            {CoffeePot, "Coffee pot"},
                                                            {Stub, "Tree stump"},
                                                            {Tree1, "Tree"},
                                                            {Tree2, "Second tree"},
                                                            {Tree3, "Third tree"},
                                                            {Turd, "Poo"},
                                                            {VerticalGirder, "Girder"},
                                                            {LampUpsideDown, "Hanging lamp"},
                                                            {Mushroom_Var, "Second mushroom"},
                                                            {Berries_Red, "Red berries"},
                                                            {Berries_Blue, "Blueberries"},
                                                            {Cloud_Rain, "Rain cloud"},
                                                            {Cloud_Snow, "Snow cloud"},
                                                            {Cloud_Thunder, "Thundercloud"},
                                                            {Propeller_CameraFacing, "Pinwheel"},
                                                            {Skeleton_Bone, "Bone"},
                                                            {Skeleton_BoneX, "Crossbones"},
                                                            {Skeleton_Skull, "Skull"},
                                                            {SteeringWheel, "Steering wheel"},
                                                            {SteeringWheel_Boat, "Ship's wheel"},
                                                            {TreasureChest, "Treasure chest"},
                                                            {HighGrass, "Tall grass"},
                                                            {TulipInVase, "Tulip"},
                                                            {Window_Round, "Round window"},
                                                            {Fish_Big, "Big fish"},
                                                            {GirderConnector, "Girder joint"},
                                                            {DiscoBall, "Disco ball"},
                                                            {SignPost, "Signpost"},
                                                            {TreeBranch, "Branch"},
                                                            {HeartFruit, "Heart fruit"},
                                                            {MovingObject, "Moving platform"}};
  const auto found = kNames.find(type);
  return found == kNames.end() ? ToString(type) : found->second;
}

// The result must not be null. The pointer cast gives null for anything but a jelly, which is how
// the two sorts are told apart; the reference cast then throws std::bad_cast if the result is no
// object either.
std::string NameOf(const Blueprint* result) {
  const auto* kind = dynamic_cast<const JellyBlueprint*>(result);
  return kind ? kind->Name : NameOf(dynamic_cast<const JObjectBlueprint&>(*result).Type);
}

// Takes any list whose elements one of the NameOf overloads accepts: kinds, object types or
// pointers to blueprints. The separator goes only between names, so a single name stands alone and
// an empty list gives an empty string.
std::string Names(const auto& things, std::string_view separator) {
  std::vector<std::string> names;
  for (const auto& thing : things) names.push_back(NameOf(thing));
  return fmt::format("{}", fmt::join(names, separator));
}

void PrintRecipes(std::string_view heading, bool ofJellies) {
  fmt::print("\n## {}\n\n| Mix | Makes | Why |\n|---|---|---|\n", heading);
  for (const JellyMergeCase& recipe : LoadJellyTables().mergeDatabase.MergeCases) {
    // PrintPage runs through the same cases twice, once for each value of ofJellies, so each case
    // lands under exactly one heading. The main result alone decides which; the alternatives may
    // be of the other sort.
    if ((dynamic_cast<const JellyBlueprint*>(recipe.Result) != nullptr) != ofJellies) continue;
    // A copy, because the main result is put in front of the alternatives and the loaded tables
    // must stay as they are.
    std::vector<const Blueprint*> results = recipe.AlternativeResult;
    results.insert(results.begin(), recipe.Result);
    // Only the first Count entries of Recipe are ingredients: with a Count of 2, a third entry is
    // left out of the Mix column.
    fmt::print("| {} | {} | {} |\n", Names(std::span(recipe.Recipe).first(recipe.Count), " + "), Names(results, " or "),
               recipe.Name);
  }
}

void PrintPage() {
  // Everything goes to standard output, from where the command in the first printed line sends it
  // to the page. That line is a Markdown comment and does not show when the page is displayed.
  fmt::print(
      "<!-- Made from assets/tables/recipes.txt: kelmo-recipe-page > docs/recipes.md -->\n"
      "# Recipes\n\n"
      "Drop one jelly on another and they mix. Finding out what they make is half the fun, so this page is for "
      "grown-ups who are asked for a hint.\n\n"
      "- The jellies on the toolbar: {}. The things in the inventory at first: {}.\n"
      "- Whatever is made once stays in the inventory, in every world.\n"
      "- A mix that is not listed makes a patterned jelly.\n"
      "- For a mix of three, begin with two different jellies that make a pattern, and drop the third on that.\n"
      "- Where a mix can make several things, try it again to get the others.\n",
      Names(LoadJellyTables().startingKinds, ", "), Names(LoadJellyTables().startingObjects, ", "));
  // Both lists follow the order of the merge cases, so the order of the page is changed in the
  // table and not here.
  PrintRecipes("New jellies", true);
  PrintRecipes("Things", false);
}

}  // namespace
}  // namespace kelmo

// The try block is the whole body of main. Reaching its end without a return counts as returning
// 0, and the handler returns 1. The message goes to stderr, as standard output is the page itself.
int main() try { kelmo::PrintPage(); } catch (const kelmo::AssetError& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
