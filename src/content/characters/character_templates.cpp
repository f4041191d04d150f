/*
 * Registers a template for each character and builds it from text tables, clip files and a model.
 * The character's name is the key to them all: as written for the tables, and in lower case for
 * the clips, the model and the voice. BuildCharacter gets the table data through CharacterTables,
 * which reads it at the first request and keeps it, and the body from BuildCharacterFigure, which
 * needs no controller.
 */
#include "content/characters/character_templates.h"

#include <cctype>
#include <map>

#include "characters/character/animation/character_animation_events.h"
#include "characters/character/jcharacter_controller.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/io/text_table.h"
#include "engine/models/models.h"
#include "engine/scene/template.h"

namespace kelmo {
namespace {

// The table's word is turned into a CharacterAbility with nothing but this list to go by, so the
// order must be that of the enum.
constexpr std::string_view kAbilityNames[] = {"Fly", "Climb", "Punch"};

// Two cells tall, one when crouching. The head box starts high enough to clear a step, and to leave a climber no gap
// between holding a wall and reaching its top.
constexpr CharacterBoxes kBoxes{
    .full = {-0.5f, 0, 1, 2}, .head = {-0.5f, 1.4f, 1, 0.6f}, .crouching = {-0.5f, 0, 1, 1}};

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& letter : lower) letter = static_cast<char>(std::tolower(letter));
  return lower;
}

JCharacterBlueprint ReadBlueprint(std::string_view name) {
  const TextTable table = TextTable::Load("tables/characters.txt");
  const auto field = [&](std::string_view key) -> const TextTable::Field& {
    // A character's own value wins field by field, so its entry need only hold what differs from
    // Everyone.
    const TextTable::Field* own = table[name].Find(key);
    return own ? *own : table["Everyone"][key];
  };
  JCharacterBlueprint blueprint;
  blueprint.Name = name;
  blueprint.Ability = field("ability").Choice<CharacterAbility>(kAbilityNames);
  blueprint.Sort = field("sort").Int();
  // Some fields hold two numbers: here the first is the default speed and the second the one for
  // skip land.
  blueprint.DefaultMovementSpeed = field("walk").Float(0);
  blueprint.SkipLandMovementSpeed = field("walk").Float(1);
  blueprint.DefaultDanceSpeed = field("dance").Float(0);
  blueprint.SkipLandDanceSpeed = field("dance").Float(1);
  blueprint.DefaultCrouchingSpeed = field("crouch").Float();
  blueprint.DefaultClimbingWallSpeed = field("climb-wall").Float();
  blueprint.DefaultClimbingRoofSpeed = field("climb-roof").Float();
  blueprint.DefaultClimbingObjectSpeed = field("climb-object").Float();
  blueprint.WalkAnimationVelocity = field("walk-clip").Float(0);
  blueprint.MinWalkAnimationSpeed = field("walk-clip").Float(1);
  blueprint.CrawlAnimationVelocity = field("crawl-clip").Float(0);
  blueprint.MinCrawlAnimationSpeed = field("crawl-clip").Float(1);
  blueprint.JumpDelay = field("jump-delay").Float();
  blueprint.JumpForce = field("jump").ToVector2();
  blueprint.JumpForceInWater = field("jump-in-water").ToVector2();
  blueprint.JumpFromClimbableTopMultiplier = field("jump-off-ladder").Float();
  return blueprint;
}

AnimationSet ReadSet(const TextTable::Entry& entry, const ClipFile& ownClips) {
  const auto clip = [&](const std::string& name) {
    // A character's own clip hides a shared one of the same name. The set keeps the pointer, so
    // the clip files must stay loaded for as long as the set is used.
    const AnimationClip* found = ownClips.Find(name);
    if (!found) found = ClipFile::Load("characters/shared").Find(name);
    if (!found) entry.Fail("there is no clip " + name);
    return found;
  };
  entry.AllowOnly({"intro", "mains", "outro", "once", "skip-walk"});
  AnimationSet set{.Loop = !entry.Bool("once"), .IsSkipWalk = entry.Bool("skip-walk")};
  for (const std::string& name : entry["mains"].Words()) set.Mains.push_back(clip(name));
  // Unlike mains, an intro or outro may be left out.
  if (const TextTable::Field* intro = entry.Find("intro")) set.Intro = clip(intro->Text());
  if (const TextTable::Field* outro = entry.Find("outro")) set.Outro = clip(outro->Text());
  return set;
}

CharacterAnimationSet ReadAnimation(std::string_view name) {
  const TextTable table = TextTable::Load("tables/animation_sets.txt");
  const ClipFile& ownClips = ClipFile::Load("characters/" + LowerCase(name));
  CharacterAnimationSet animation;
  for (size_t id = 0; id < animation.Sets.size(); ++id) {
    const std::string_view set = CharacterAnimationSet::kNames[id];
    // An own entry, Mirlo/ and then the set's name, replaces the shared entry whole, not field by
    // field as in ReadBlueprint. A shared entry is still read with the character's own clips
    // first, so one entry can give each character a different movement.
    const TextTable::Entry* own = table.Find(fmt::format("{}/{}", name, set));
    animation.Sets[id] = ReadSet(own ? *own : table[set], ownClips);
  }
  return animation;
}

// What the tables say of one character. It lasts as long as the process.
struct CharacterTables {
  static const CharacterTables& Of(std::string_view name) {
    // A map never moves its entries, so the pointers that characters keep to their blueprint and
    // animation stay good as others are added.
    static std::map<std::string, CharacterTables, std::less<>> read;
    if (const auto found = read.find(name); found != read.end()) return found->second;
    return read.emplace(name, CharacterTables{ReadBlueprint(name), ReadAnimation(name)}).first->second;
  }

  JCharacterBlueprint blueprint;
  CharacterAnimationSet animation;
};

JCharacterController& BuildCharacter(SceneObject& object) {
  auto& character = object.Add<JCharacterController>();
  character.Blueprint = &CharacterTables::Of(object.Name()).blueprint;
  character.TouchBoxes = kBoxes;
  character.Sounds.Voice = CharacterVoice::Of(LowerCase(object.Name()));
  BuildCharacterFigure(object, object.Name(), character.View, character.AnimationPlayer)
      .Add<CharacterAnimationEvents>(character);
  return character;
}

}  // namespace

// Nests Facing, RootBone and the model, and fills in the view and player it is given. The model
// must have a part named Chest.
SceneObject& BuildCharacterFigure(SceneObject& object, std::string_view name, JCharacterView& view,
                                  CharacterAnimationPlayer& player) {
  view.RootBone = &object.AddChild("Facing").AddChild("RootBone");
  SceneObject& model = Models::Build("characters/" + LowerCase(name), view.RootBone);
  // Drawn looking to the right, but the view turns a figure that looks along +z.
  model.SetLocalEuler({0, -90, 0});
  model.Add<ClipPlayer>();
  view.ChestTransform = &model.Part("Chest");
  player.CharacterAnimation = &CharacterTables::Of(name).animation;
  return model;
}

void AddCharacterTemplates() {
  // A name added here also needs a model and a clip file under characters/, in lower case, and a
  // voice.
  for (const std::string name : {"Pimbo", "Mirlo", "Qwill"}) {
    Resources::AddTemplate<JCharacterController>("Characters/" + name, BuildCharacter);
  }
}

}  // namespace kelmo
