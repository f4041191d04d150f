#pragma once

#include <random>

#include "toddler/hands.h"

namespace kelmo {

// A random player with ten fingers. Blind touches alone would seldom get past the first screen, so it also runs
// errands that lead somewhere, and fidgets in the middle of them. Now and then it lets go, and a grown-up checks
// that the usual few taps still lead back to building.
class Toddler {
 public:
  Toddler(Hands& hands, uint64_t seed) : hands_(hands), chance_(seed) {}

  void Play(float seconds);

 private:
  int Below(int end) { return static_cast<int>(chance_() % end); }
  bool OneIn(int count) { return Below(count) == 0; }

  // Points, as the driver reads them.
  std::string Anywhere();
  std::string InTheMiddle();
  std::string Named(std::string_view name);
  std::string Anything();
  std::string Character();
  std::string Resolve(std::string_view word);

  void Fidget();
  void Slap();
  void Interrupt();
  void RunErrand();
  // Commands parted by semicolons, in which `?` is a place, `*` a thing and `%` a character, each picked at random.
  void Run(std::string_view script, bool fidgeting);
  void PassTheGate();

  void GetBackToBuilding();
  void StepTowardsBuilding();
  void CheckThatItBuilds();
  void UseTheTestersTools();

  Hands& hands_;
  std::mt19937_64 chance_;  // Not the game's, so that a trace plays the same without the toddler.
  int calm_ = 1;            // It fidgets at one in so many steps of an errand.
};

}  // namespace kelmo
