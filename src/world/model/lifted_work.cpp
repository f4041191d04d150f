/*
 * Works out how a realm's sections would be saved if lifted work were back in place. The
 * constructor lays each lift over the live realm, keeping the changed jellies and returned objects
 * in its own lists; Reaches and ApplyTo then read only those lists. Lookups try the lists before
 * the realm, so a later lift sees what earlier ones put back.
 */
#include "world/model/lifted_work.h"

#include <algorithm>

#include "characters/collision/collision_system.h"
#include "framework/persistence/section_io.h"
#include "world/jelly/jelly_connector.h"
#include "world/jelly/jelly_manager.h"
#include "world/model/realm.h"
#include "world/model/section_manager.h"

namespace kelmo {
namespace {

Vector2i ColumnRowOf(Vector2i cell) { return SectionManager::ColumnRowAtPosition(cell.ToVector2()); }

Vector2i NeighbourOf(Vector2i cell, std::size_t index) {
  return cell + JellyConnectionExtensions::OffsetFromConnection(Jelly::AllConnections[index]);
}

}  // namespace

// In the order in which they were lifted: what two fingers have taken from one cell in turn goes back once.
PutBack::PutBack(const Realm& realm, std::span<const Lift> lifts) {
  for (const Lift& lift : lifts) {
    if (lift->object && IsFree(realm, lift->footprint)) objects_.emplace_back(*lift->object, lift->footprint);
    // Jellies are tested one by one, so a lift may go back in part, whereas an object returns
    // whole or not at all.
    for (const auto& [cell, jelly] : lift->jellies)
      if (IsFree(realm, Rect::At(cell.ToVector2(), Vector2(kGridSize)))) PutJelly(realm, cell, jelly);
  }
}

std::optional<Jelly> PutBack::JellyAt(const Realm& realm, Vector2i cell) const {
  const auto put = std::ranges::find(cells_, cell, &std::pair<Vector2i, Jelly>::first);
  return put != cells_.end() ? put->second : realm.JellyManager().JellyAtPosition(cell.ToVector2());
}

// Of jellies and objects, in the world or put back. A character that has stepped in meanwhile does not count: the
// work was there first.
bool PutBack::IsFree(const Realm& realm, const Rect& area) const {
  const Vector2i first(area.Min());
  // The end is exclusive: an area from (2, 3) to (4, 4) tests cells (2, 3) and (3, 3).
  const Vector2i end(area.Max());
  for (int y = first.Y; y < end.Y; ++y)
    for (int x = first.X; x < end.X; ++x)
      if (JellyAt(realm, {x, y})) return false;
  return std::ranges::none_of(objects_, [&](const auto& object) { return object.second.Overlaps(area); }) &&
         !realm.CollisionSystem().GridObjectHitTestWithinRect(area, CollisionLayerMask::AllObjectsMask);
}

// As a drop would: the jelly joins its neighbours, and they it.
void PutBack::PutJelly(const Realm& realm, Vector2i cell, const Jelly& jelly) {
  // Only the type is kept. The old connections are dropped, because the neighbours may have
  // changed since the lift.
  std::optional<Jelly> centre = Jelly(jelly.CompoundType);
  JellyNeighbours before;
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = JellyAt(realm, NeighbourOf(cell, i));
  JellyNeighbours after = before;
  UpdateConnections(centre, after, false);

  // Replaces an existing entry, because lookups stop at the first one for a cell and would miss a
  // second.
  const auto set = [this](Vector2i at, const Jelly& joined) {
    const auto put = std::ranges::find(cells_, at, &std::pair<Vector2i, Jelly>::first);
    if (put != cells_.end())
      put->second = joined;
    else
      cells_.emplace_back(at, joined);
  };
  set(cell, *centre);
  // Only neighbours that changed are stored, so Reaches does not report a section for an unchanged
  // one. A neighbour across a section edge brings its own section in.
  for (std::size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) set(NeighbourOf(cell, i), *after[i]);
}

bool PutBack::Reaches(Vector2i columnRow) const {
  return std::ranges::any_of(cells_, [&](const auto& cell) { return ColumnRowOf(cell.first) == columnRow; }) ||
         std::ranges::any_of(objects_,
                             [&](const auto& object) { return ColumnRowOf(object.first.gridPosition) == columnRow; });
}

// Call this once per record: cells are overwritten, but objects are appended and would double.
void PutBack::ApplyTo(SectionRecord& record) const {
  for (const auto& [cell, jelly] : cells_) {
    if (ColumnRowOf(cell) != record.columnRow) continue;
    // Were sections 16 by 16, cell (21, 50) in section (1, 3) would be local (5, 2), index 5 + 2 *
    // 16 = 37.
    const Vector2i local = cell - record.columnRow * kSectionSize;
    record.cells[static_cast<std::size_t>(local.X + local.Y * kSectionSize.X)] = jelly.DataAsInt64();
  }
  for (const auto& [object, footprint] : objects_)
    if (ColumnRowOf(object.gridPosition) == record.columnRow) record.objects.push_back(object);
}

}  // namespace kelmo
