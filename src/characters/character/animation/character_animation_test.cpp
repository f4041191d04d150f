/*
 * Drives the animation player straight from the keyboard, with at most one request per Tick. The
 * keys form a chain in which the first match wins, so Left beats Right and both beat everything
 * below.
 */
#include "characters/character/animation/character_animation_test.h"

#include "engine/input/input.h"

namespace kelmo {

void CharacterAnimationTest::Init() {
  AddSubComponent(AnimationPlayer);
  AddSubComponent(View);
}

void CharacterAnimationTest::Tick() {
  using enum CharacterAnimationSet::Id;
  using Input::GetKey;
  const bool crouch = GetKey(Key::C) || GetKey(Key::LeftControl);
  if (GetKey(Key::Left)) {
    AnimationPlayer.Request(crouch ? Crawl : Walk);
    View.FaceLeft();
  } else if (GetKey(Key::Right)) {
    AnimationPlayer.Request(crouch ? Crawl : Walk);
    View.FaceRight();
  } else if (Input::GetKeyDown(Key::Up)) {
    // Asks once per press, unlike the held keys around it.
    AnimationPlayer.Request(Jump);
  } else if (GetKey(Key::Down)) {
    AnimationPlayer.Request(Fall);
  } else if (crouch || AnimationPlayer.IsPlaying(Walk) || AnimationPlayer.IsPlaying(Crawl) || GetKey(Key::Space)) {
    // While Walk or Crawl is still playing, this branch also wins over S, Alt and H, so those work
    // only once the character stands.
    AnimationPlayer.Request(crouch ? CrawlIdle : Idle);
  } else if (GetKey(Key::S) || GetKey(Key::LeftAlt)) {
    AnimationPlayer.Request(Special);
  } else if (GetKey(Key::H)) {
    AnimationPlayer.Request(Greet);
  }
}

}  // namespace kelmo
