/*
 * Turns one moment of a character's life into sounds and splashes. Cues requested by clips or the
 * controller wait as bits until Play takes them, and the rest follows from the Moment, often by
 * comparing a flag with its earlier value. Play therefore has to see each change once: a moment
 * given twice would repeat its landing or splash. Taps and bounces come in by their own calls and
 * remember their play ids, so that a new one replaces the old instead of sounding over it.
 */
#include "characters/character/character_sounds.h"

#include <fmt/format.h>

#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/audio/sounds.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"

namespace kelmo {
namespace {

constexpr float kBounceReplayDelay = 0.15f;
constexpr float kAudibleWaterSpeed = 0.2f;

void PlayOnce(const SAEffect* sound) { Jellies::Audio().PlayEffect(sound); }

// The effect sprays along its +z.
void Splash(const Rect& body, bool upwards) {
  auto& particles = Jellies::Particles();
  particles.FireEffect(particles.WaterSplash, {body.Center().x, upwards ? body.YMin() : body.YMax(), 0},
                       Euler(upwards ? 270 : 90, 0, 0));
}

void PlayConveyor(Vector2i push) {
  // One loop for each direction, however many ride.
  static Handle<SASource> left;
  static Handle<SASource> right;
  // Upward pushes share the loop for left and downward ones the loop for right: (0, 1) plays left,
  // (0, -1) plays right. No push starts nothing.
  if (push.X < 0 || push.Y > 0) {
    left = Jellies::Audio().PlayLoop(Jellies::Sounds().ConveyorLeft, left);
  } else if (push != Vector2i::zero) {
    right = Jellies::Audio().PlayLoop(Jellies::Sounds().ConveyorRight, right);
  }
}

}  // namespace

CharacterVoice CharacterVoice::Of(std::string_view character) {
  // Builds names such as "x/footstep" for a character called "x". Only the address of each effect
  // is kept, so the effects must outlive the voice.
  const auto sound = [&](std::string_view name) { return &SAEffect::Named(fmt::format("{}/{}", character, name)); };
  return {.footstepSound = sound("footstep"),
          .danceFootstepSound = sound("danceFootstep"),
          .jumpSound = sound("jump"),
          .jumpWaterSound = sound("jumpWater"),
          .landingSound = sound("landing"),
          .tappedSound = sound("tapped"),
          .greetingSound = sound("greeting"),
          .gruntSound = sound("grunt"),
          .surprisedSound = sound("surprised"),
          .crawlSound = sound("crawl"),
          .climbingGrabSound = sound("climbingGrab"),
          .climbingStartSound = sound("climbingStart"),
          .climbingEndJumpSound = sound("climbingEndJump"),
          .climbObjectFootSound = sound("climbObjectFoot"),
          .climbObjectHandSound = sound("climbObjectHand"),
          .punchSound = sound("punch"),
          .armFlapSound = sound("armFlap"),
          .openMouthSound = sound("openMouth")};
}

void CharacterSounds::SetSelected(bool selected) {
  // Each selection allows one tap sound, which PlaySelection uses up.
  shouldPlaySelect_ = selected;
  if (!selected) ResetSoundState();
}

void CharacterSounds::PlaySelection() {
  if (!shouldPlaySelect_) return;
  // Returns with the permission still set, so a selection made during the last tap sound is heard
  // on a later call and not lost.
  if (tappedEffectPlayId_ != kNoPlay && Jellies::Audio().IsEffectPlaying(tappedEffectPlayId_)) return;
  shouldPlaySelect_ = false;
  PlayEffectWithoutOverlap(Voice.tappedSound, tappedEffectPlayId_);
}

void CharacterSounds::PlayBounce(const SAEffect* sound) {
  const float played = bounceEffectPlayId_ == kNoPlay ? -1 : Jellies::Audio().TimeForEffect(bounceEffectPlayId_);
  // A bounce within 0.15 s of the last is ignored, so rapid contacts do not stutter: at 0.1 s the
  // old sound goes on, at 0.2 s it is cut and started again. A negative time, as for the first
  // bounce, plays at once.
  if (played < 0 || played > kBounceReplayDelay) PlayEffectWithoutOverlap(sound, bounceEffectPlayId_);
}

void CharacterSounds::PlayEffectWithoutOverlap(const SAEffect* sound, int& playId) {
  if (playId != kNoPlay) Jellies::Audio().StopEffectByPlayId(playId);
  // If no source is given, playId keeps its former value.
  if (const SASource* source = Jellies::Audio().PlayEffect(sound)) playId = source->PlayID();
}

bool CharacterSounds::Take(Cue cue) {
  const bool requested = cues_[cue];
  // Reading a cue also clears it, so it sounds in one Play only.
  cues_.reset(cue);
  return requested;
}

void CharacterSounds::Play(const Moment& moment) {
  PlayLimbs(moment);
  PlayVoice(moment);
  PlaySticky(moment);
  PlayWater(moment);
  PlayConveyor(moment.conveyor);
}

void CharacterSounds::PlayLimbs(const Moment& moment) {
  if (Take(Footstep)) {
    // Crawling outranks dancing, and dancing outranks sticky ground. One step makes one of these
    // sounds, with grass added on top.
    PlayOnce(moment.crouching ? Voice.crawlSound
             : moment.dancing ? Voice.danceFootstepSound
             : moment.stuck   ? Jellies::Sounds().StickingOnStickyJelly
                              : Voice.footstepSound);
    if (moment.onGrass) PlayOnce(Jellies::Sounds().FootstepsOnGrass);
  }
  if (Take(HandGrab)) PlayOnce(Voice.climbingGrabSound);
  if (Take(ClimbObjectFoot)) PlayOnce(Voice.climbObjectFootSound);
  if (Take(ClimbObjectHand)) PlayOnce(Voice.climbObjectHandSound);
  if (Take(ArmFlap)) PlayOnce(Voice.armFlapSound);
}

// In rising order of importance.
void CharacterSounds::PlayVoice(const Moment& moment) {
  // These are separate tests and not an else chain, so that every cue is taken even when a more
  // important sound follows. A skipped cue would stay set and sound at some later, unrelated
  // moment.
  if (Take(OpenMouth)) PlayVoiceEffect(Voice.openMouthSound);
  if (moment.lostFooting) PlayVoiceEffect(Voice.surprisedSound);
  if (Take(Greeting)) PlayVoiceEffect(Voice.greetingSound);
  if (Take(ClimbToJump)) PlayVoiceEffect(Voice.climbingEndJumpSound);
  if (Take(ClimbStart)) PlayVoiceEffect(Voice.climbingStartSound);
  if (moment.landed) PlayVoiceEffect(Voice.landingSound);
  if (moment.punched) PlayVoiceEffect(Voice.punchSound);
  if (moment.jumped) PlayVoiceEffect(moment.inWater ? Voice.jumpWaterSound : Voice.jumpSound);
}

void CharacterSounds::PlaySticky(const Moment& moment) {
  // Compares with the earlier flag, so coming loose and getting stuck each sound once, at the
  // change, however long the character stays stuck.
  if (moment.wasStuck && !moment.stuck) PlayOnce(Jellies::Sounds().ReleasedFromStickyJelly);
  if (moment.stuck && !moment.wasStuck) {
    PlayOnce(Jellies::Sounds().StickingOnStickyJelly);
    PlayVoiceEffect(Voice.gruntSound);
  }
  if (moment.stuck && moment.newMove) PlayOnce(Jellies::Sounds().StickingOnStickyJelly);
}

void CharacterSounds::PlayWater(const Moment& moment) {
  const Vector2 speed = glm::abs(moment.velocity);
  // Vertical speed counts only off the ground. At (0, 1) a swimmer is heard and a grounded
  // character is not, while a sideways speed above 0.2 is heard either way.
  if (moment.inWater && (speed.x > kAudibleWaterSpeed || (speed.y > kAudibleWaterSpeed && !moment.grounded))) {
    waterSource_ = Jellies::Audio().PlayLoop(Jellies::Sounds().MovingThroughWater, waterSource_);
  }
  if (moment.wasInWater && !moment.inWater) {
    PlayOnce(Jellies::Sounds().ExitingWater);
    // Leaving upwards sprays up from the feet, and dropping out below sprays down from the head.
    // Leaving level makes the sound without a splash.
    if (speed.y > 0) Splash(moment.bounds, /*upwards=*/moment.velocity.y > 0);
  } else if (moment.inWater && !moment.wasInWater) {
    PlayOnce(Jellies::Sounds().EnteringWater);
    // Only falling in splashes; wading in sideways or rising into the water just makes the sound.
    if (moment.velocity.y < 0) Splash(moment.bounds, /*upwards=*/true);
  }
}

}  // namespace kelmo
