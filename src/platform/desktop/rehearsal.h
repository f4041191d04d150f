#pragma once

#include <functional>
#include <optional>
#include <span>

#include "engine/scene/routine.h"

namespace kelmo {

// Tries some work in a short-lived copy of the process, where it may crash, or be stopped for taking seconds or too
// much memory, at no cost to the game: the game only looks in on it from frame to frame. All that is kept of it is
// what it writes into a room shared with the game, and it must not draw on the GPU or play sound.
class Rehearsal {
 public:
  // The work writes into the room and says how many bytes it wrote. It throws or crashes to fail.
  using Work = std::function<size_t(std::span<uint8_t> room)>;

  explicit Rehearsal(size_t roomBytes);
  Rehearsal(const Rehearsal&) = delete;
  Rehearsal& operator=(const Rehearsal&) = delete;
  ~Rehearsal();

  Routine Run(Work work);

  // What the last run wrote, if it went well; until the next run.
  std::optional<std::span<const uint8_t>> Result() const;

 private:
  std::span<uint8_t> shared_;
  std::optional<size_t> written_;
};

}  // namespace kelmo
