#pragma once

#include <bitset>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/scene/handle.h"
#include "framework/values/vector2i.h"

namespace kelmo {

class SAEffect;
class SASource;

// One character's own sounds.
struct CharacterVoice {
  // Those named "<character>/footstep" and so on.
  static CharacterVoice Of(std::string_view character);

  const SAEffect* footstepSound = nullptr;
  const SAEffect* danceFootstepSound = nullptr;
  const SAEffect* jumpSound = nullptr;
  const SAEffect* jumpWaterSound = nullptr;
  const SAEffect* landingSound = nullptr;
  const SAEffect* tappedSound = nullptr;
  const SAEffect* greetingSound = nullptr;
  const SAEffect* gruntSound = nullptr;
  const SAEffect* surprisedSound = nullptr;
  const SAEffect* crawlSound = nullptr;
  const SAEffect* climbingGrabSound = nullptr;
  const SAEffect* climbingStartSound = nullptr;
  const SAEffect* climbingEndJumpSound = nullptr;
  const SAEffect* climbObjectFootSound = nullptr;
  const SAEffect* climbObjectHandSound = nullptr;
  const SAEffect* punchSound = nullptr;
  const SAEffect* armFlapSound = nullptr;
  const SAEffect* openMouthSound = nullptr;
};

// Makes what happens to a character heard. It has one mouth: each thing it says cuts off the last.
class CharacterSounds {
 public:
  // Sounds that wait until the character can be seen.
  enum Cue {
    OpenMouth,
    Footstep,
    HandGrab,
    ClimbObjectFoot,
    ClimbObjectHand,
    ArmFlap,
    Greeting,
    ClimbToJump,
    ClimbStart,
    CueCount,
  };

  // The facts of one frame.
  struct Moment {
    Rect bounds;
    Vector2 velocity;
    Vector2i conveyor;
    bool grounded = false;
    bool crouching = false;
    bool dancing = false;
    bool onGrass = false;
    bool stuck = false;
    bool wasStuck = false;
    bool newMove = false;
    bool inWater = false;
    bool wasInWater = false;
    bool lostFooting = false;  // The ground was taken away.
    bool landed = false;
    bool punched = false;
    bool jumped = false;
  };

  void Request(Cue cue) { cues_.set(cue); }
  void SetSelected(bool selected);
  void ResetSoundState() { voiceEffectPlayId_ = bounceEffectPlayId_ = tappedEffectPlayId_ = kNoPlay; }

  // Heard even from out of sight.
  void PlaySelection();
  void Play(const Moment& moment);
  void PlayBounce(const SAEffect* sound);

  CharacterVoice Voice;

 private:
  static constexpr int kNoPlay = -1;

  bool Take(Cue cue);
  void PlayLimbs(const Moment& moment);
  void PlayVoice(const Moment& moment);
  void PlaySticky(const Moment& moment);
  void PlayWater(const Moment& moment);
  void PlayVoiceEffect(const SAEffect* sound) { PlayEffectWithoutOverlap(sound, voiceEffectPlayId_); }
  static void PlayEffectWithoutOverlap(const SAEffect* sound, int& playId);

  std::bitset<CueCount> cues_;
  bool shouldPlaySelect_ = false;
  int voiceEffectPlayId_ = kNoPlay;
  int bounceEffectPlayId_ = kNoPlay;
  int tappedEffectPlayId_ = kNoPlay;
  Handle<SASource> waterSource_;
};

}  // namespace kelmo
