#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/rect.h"
#include "framework/persistence/jobject_io.h"
#include "world/jelly/jelly.h"

namespace kelmo {

class Realm;
struct SectionRecord;

// Something that a finger has taken out of a realm and not yet put down: jellies, or an object. It is in no section
// meanwhile, and yet it is the child's, however long ago she built it.
struct LiftedWork {
  std::vector<std::pair<Vector2i, Jelly>> jellies;  // each with the cell it was taken from
  std::optional<JObjectRecord> object;              // as it stood
  Rect footprint;                                   // the object's
};

// Held by whatever carries the work. It counts as lifted until the last copy is let go of.
using Lift = std::shared_ptr<const LiftedWork>;

// A realm as the saves see it while work is lifted: each lift put back where it was taken from, joined to its
// neighbours, unless something else has been put there since. The live world is only read.
class PutBack {
 public:
  PutBack() = default;
  PutBack(const Realm& realm, std::span<const Lift> lifts);

  // Whether the section's record changes.
  bool Reaches(Vector2i columnRow) const;
  void ApplyTo(SectionRecord& record) const;

 private:
  std::optional<Jelly> JellyAt(const Realm& realm, Vector2i cell) const;
  bool IsFree(const Realm& realm, const Rect& area) const;
  void PutJelly(const Realm& realm, Vector2i cell, const Jelly& jelly);

  std::vector<std::pair<Vector2i, Jelly>> cells_;  // the jellies put back and the neighbours that join them
  std::vector<std::pair<JObjectRecord, Rect>> objects_;
};

}  // namespace kelmo
