#include "content/objects/object_views.h"

#include <cctype>

#include "characters/objects/kinds/door_object.h"
#include "characters/objects/kinds/explosives.h"
#include "characters/objects/kinds/radio_object.h"
#include "characters/objects/kinds/toggle_objects.h"
#include "characters/objects/kinds/wobble_objects.h"
#include "characters/objects/moving_object.h"
#include "engine/animation/animator.h"
#include "engine/io/files.h"
#include "engine/models/models.h"
#include "engine/particles/particle_system.h"
#include "world/audio/sounds.h"

namespace kelmo {
namespace {

// In the model's own space, where +z is towards the viewer and +x is to the left as drawn.
constexpr float kParticleDepth = 0.1f;

// An object that is being built: its model, and its entry in the table.
struct Parts {
  SceneObject* operator[](std::string_view name) const { return &object.Part(name); }
  Curve ReadCurve() const { return entry["curve"].ToCurve(); }
  Vector3 AxisOr(const Vector3& fallback) const { return entry.Find("axis") ? entry["axis"].ToVector3() : fallback; }

  static ParticleSystem* AddParticles(SceneObject& parent, std::string_view effect, Vector2 at) {
    auto& particles = parent.AddChild(std::string(effect), {-at.x, at.y, kParticleDepth}).Add<ParticleSystem>();
    particles.Load(effect);
    return &particles;
  }

  // From a line "key EFFECT X Y".
  ParticleSystem* AddParticles(const TextTable::Field* line) const {
    return line ? AddParticles(object, line->Text(), line->ToVector2(1)) : nullptr;
  }

  SceneObject& object;
  const TextTable::Entry& entry;
};

// Each kind of view, and the groups that it wants in the model. A part turns and scales about its pivot.

// Door: the leaf, hinged on its right.
void Wire(DoorObject& view, const Parts& parts) { view.Door = parts["Door"]; }

// Fuse: an empty group where the sparks fly.
void Wire(ExplosiveObject& view, const Parts& parts) {
  view.fuse = Parts::AddParticles(*parts["Fuse"], "Fuse", {});
  view.fuseSound = &SALoop::Named(parts.entry["fuse-sound"].Text());
}

// The rocket's pivot is in the middle, and less than half a cell up.
void Wire(FireworkObject& view, const Parts& parts) {
  Wire(static_cast<ExplosiveObject&>(view), parts);
  view.FireworkTransform = parts["FireworkTransform"];
}

void Wire(MovingObject& view, const Parts& parts) {
  view.PlatformVisual = parts["PlatformVisual"];
  view.EndPoint1 = parts["EndPoint1"];
  view.EndPoint2 = parts["EndPoint2"];
  view.EndPointLine = parts["EndPointLine"];
  view.PlatformTouchCircleActive = parts["PlatformTouchCircleActive"];
  view.ObjectTouchCircleActive = parts["ObjectTouchCircleActive"];
}

// Both are shown only while it is on.
void Wire(LampObject& view, const Parts& parts) {
  view.Bulb = parts["Bulb"];
  view.Field = parts["Field"];
}

// Drawn hoisted. The curve is how far below that it hangs, from off to on.
void Wire(FlagObject& view, const Parts& parts) {
  view.Flag = parts["Flag"];
  view.FlagAnimCurve = parts.ReadCurve();
}

// Door: hinged on its left. For the next three the curve is how far it is open, in quarter turns.
void Wire(FridgeObject& view, const Parts& parts) {
  view.Door = parts["Door"];
  view.FridgeLight = parts["FridgeLight"];
  view.DoorOpenCurve = parts.ReadCurve();
}

// Door: hinged at the bottom.
void Wire(StoveObject& view, const Parts& parts) {
  view.Door = parts["Door"];
  view.DoorOpenCurve = parts.ReadCurve();
}

// Door: the lid, which tips back about its pivot.
void Wire(TreasureChestObject& view, const Parts& parts) {
  view.Door = parts["Door"];
  view.DoorOpenCurve = parts.ReadCurve();
}

// All three are shown only while it is on. TVScreen rolls about its level axis, and TVLight flickers.
void Wire(TVObject& view, const Parts& parts) {
  view.TVScreen = parts["TVScreen"];
  view.TVLight = parts["TVLight"];
  view.ButtonOn = parts["ButtonOn"];
}

// Each group inside FlipObjects makes half a turn about the axis.
void Wire(SignPostObject& view, const Parts& parts) {
  const SceneObject& signs = *parts["FlipObjects"];
  for (size_t i = 0; i < signs.ChildCount(); ++i) view.FlipObjects.push_back(&signs.Child(i));
  view.FlipAxis = parts.AxisOr(kUp);
}

// As drawn while on, and mirrored along the axis while off.
void Wire(ToggleFlipObject& view, const Parts& parts) {
  view.FlipObject = parts["FlipObject"];
  view.FlipAxis = parts.AxisOr(kRight);
}

// "blow EFFECT X Y" plays while it is on.
void Wire(PropellerObject& view, const Parts& parts) {
  view.Spinner = parts["Spinner"];
  view.SpinDirection = parts.AxisOr(kForward);
  view.BlowEffect = parts.AddParticles(parts.entry.Find("blow"));
}

// The antennas rise by a quarter and by half a cell.
void Wire(RadioObject& view, const Parts& parts) {
  view.RadioAntennaLower = parts["RadioAntennaLower"];
  view.RadioAntennaUpper = parts["RadioAntennaUpper"];
  view.BounceCurve = parts.ReadCurve();
}

// Both arms are drawn pointing at twelve.
void Wire(ClockObject& view, const Parts& parts) {
  view.Clock = parts["Clock"];
  view.HoursArm = parts["HoursArm"];
  view.MinutesArm = parts["MinutesArm"];
}

void Wire(CoffeePotObject& view, const Parts& parts) { view.Lid = parts["Lid"]; }

// Lid: hinged on its left, or it would rattle into the bowl.
void Wire(ToiletObject& view, const Parts& parts) { view.Lid = parts["Lid"]; }

void Wire(SteeringWheelObject& view, const Parts& parts) { view.Wheel = parts["Wheel"]; }

void Wire(BedObject& view, const Parts& parts) {
  view.BounceObject = parts["BounceObject"];
  view.BounceAnimCurve = parts.ReadCurve();
}

template <class View>
JObjectView& Add(const Parts& parts) {
  auto& view = parts.object.Add<View>();
  view.Toggle = std::derived_from<View, ToggleObject> || std::same_as<View, RadioObject>;
  Wire(view, parts);
  return view;
}

constexpr std::pair<std::string_view, JObjectView& (*)(const Parts&)> kKinds[] = {
    {"Door", Add<DoorObject>},
    {"Bomb", Add<BombObject>},
    {"Firework", Add<FireworkObject>},
    {"MovingObject", Add<MovingObject>},
    {"Lamp", Add<LampObject>},
    {"Flag", Add<FlagObject>},
    {"Fridge", Add<FridgeObject>},
    {"Stove", Add<StoveObject>},
    {"TreasureChest", Add<TreasureChestObject>},
    {"TV", Add<TVObject>},
    {"SignPost", Add<SignPostObject>},
    {"ToggleFlip", Add<ToggleFlipObject>},
    {"Propeller", Add<PropellerObject>},
    {"Radio", Add<RadioObject>},
    {"Clock", Add<ClockObject>},
    {"CoffeePot", Add<CoffeePotObject>},
    {"Toilet", Add<ToiletObject>},
    {"SteeringWheel", Add<SteeringWheelObject>},
    {"Bed", Add<BedObject>},
};

JObjectView& AddView(const Parts& parts) {
  const TextTable::Field* kind = parts.entry.Find("view");
  if (!kind) return parts.object.Add<JObjectView>();
  for (const auto& [name, add] : kKinds) {
    if (name == kind->Text()) return add(parts);
  }
  kind->Fail("is not a kind of view");
}

void WireTrigger(JObjectView& view, const Parts& parts, const std::string& asset) {
  view.TriggerOnTap = view.TriggerOnMagic = true;
  view.Toggle |= parts.entry.Bool("toggle");
  view.TriggerSound = &SAEffect::Named("objects/" + parts.entry.Name());
  view.TriggerParticles = parts.AddParticles(parts.entry.Find("particles"));
  if (!Assets::Exists("clips/" + asset + ".txt")) return;

  view.TriggerAnimator = &parts.object.Add<Animator>();
  view.TriggerAnimator->Load(asset);
  view.TriggerCondition = "tap";
  for (const TextTable::Field& line : parts.entry.Fields()) {
    if (line.Key() == "clip-particles") view.ParticleEffects.push_back(parts.AddParticles(&line));
    if (line.Key() != "clip-sounds") continue;
    for (const std::string& name : line.Words()) view.SoundEffects.push_back(&SAEffect::Named(name));
  }
}

}  // namespace

std::string ObjectAssetName(std::string_view typeName) {
  std::string name = "objects/";
  unsigned char previous = 0;
  for (const unsigned char letter : typeName) {
    if (std::isupper(letter) && std::islower(previous)) name += '_';
    name += static_cast<char>(std::tolower(letter));
    previous = letter;
  }
  return name;
}

JObjectView& BuildObjectView(SceneObject& object, const TextTable::Entry& entry, Vector2 footprint) {
  const std::string asset = ObjectAssetName(entry.Name());
  Models::BuildInto(asset, object);
  const Parts parts{object, entry};
  JObjectView& view = AddView(parts);
  view.offset = {footprint.x / 2, 0, 0};
  WireTrigger(view, parts, asset);
  return view;
}

}  // namespace kelmo
