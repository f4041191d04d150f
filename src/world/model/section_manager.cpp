#include "world/model/section_manager.h"

#include <algorithm>
#include <optional>

#include "characters/objects/jelly_object.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/section_io.h"
#include "framework/pools/object_pool.h"
#include "world/jellies.h"
#include "world/model/section.h"
#include "world/model/section_default.h"
#include "world/model/world.h"

namespace kelmo {

Vector2i SectionManager::ColumnRowAtPosition(Vector2 position) {
  return Vector2i(GridUtils::PositionToGridPosition(position) / kSectionSize.ToVector2());
}

Section& SectionManager::SectionAtColumnRow(Vector2i columnRow) {
  const auto found = loadedSections_.find(columnRow.ToInt64());
  return found != loadedSections_.end() ? *found->second.section : LoadSection(columnRow);
}

Section& SectionManager::LoadSection(Vector2i columnRow) {
  const auto loaded = DataManager::LoadSection(realm_.World().Id(), realm_.Id(), columnRow);
  Section& section = *Jellies::ObjectPool().AcquireSection();
  // Entered first: the repair asks for this section and for its neighbours.
  loadedSections_[columnRow.ToInt64()] = {&section};
  section.Load(realm_, loaded.record ? *loaded.record : DefaultSection(realm_.IsOutdoors(), columnRow));
  // A section whose file could not be read at all only stands in for it, so its neighbours are not joined to it.
  if (loaded.unreadable) return section;
  if (loaded.corruptData) realm_.UpdateSectionBoundaries(section);
  if (loaded.corruptData || loaded.fromBackup) section.DiskDirty = true;
  return section;
}

Section& SectionManager::SectionOf(JellyObject& object) {
  for (const auto& [key, entry] : loadedSections_)
    if (entry.section->Holds(object)) return *entry.section;
  return SectionAtPosition(object.Collider().Position());
}

void SectionManager::SectionsInRect(const Rect& rect, std::vector<Section*>& list) {
  const Vector2i first = ColumnRowAtPosition(rect.Min());
  const Vector2i end(glm::ceil(rect.Max() / kSectionSize.ToVector2()));
  for (int column = first.X; column < end.X; ++column) {
    for (int row = first.Y; row < end.Y; ++row) {
      Section* section = &SectionAtColumnRow({column, row});
      if (std::ranges::find(list, section) == list.end()) list.push_back(section);
    }
  }
}

PutBack SectionManager::PutBackLifted() {
  std::erase_if(lifted_, [](const auto& weak) { return weak.expired(); });
  std::vector<Lift> held;
  for (const auto& weak : lifted_)
    if (Lift lift = weak.lock()) held.push_back(std::move(lift));
  return {realm_, held};
}

// A file that holds lifted work is written again, with it or without, until it no longer does.
void SectionManager::Save(Entry& entry, const PutBack& putBack) {
  const bool putsBack = putBack.Reaches(entry.section->ColumnRow());
  if (!entry.section->DiskDirty && !putsBack && !entry.filePutBack) return;
  SectionRecord record = entry.section->ToRecord();
  if (putsBack) putBack.ApplyTo(record);
  entry.writeFailed = !DataManager::SaveSection(realm_.World().Id(), realm_.Id(), record);
  entry.section->DiskDirty = entry.writeFailed;
  if (!entry.writeFailed) entry.filePutBack = putsBack;
}

void SectionManager::SaveDirtySections() {
  const PutBack putBack = PutBackLifted();
  for (auto& [key, entry] : loadedSections_) Save(entry, putBack);
}

void SectionManager::ReleaseSectionsOutsideOfRect(const Rect& rect) {
  std::optional<PutBack> putBack;  // Only for a section that is about to go: this runs every frame.
  std::vector<Section*> released;
  for (auto& [key, entry] : loadedSections_) {
    // One that is still on screen has its views to lose first.
    if (entry.section->Bounds().Overlaps(rect) || entry.section->Visible() || entry.writeFailed || entry.filePutBack)
      continue;
    if (!putBack) putBack = PutBackLifted();
    Save(entry, *putBack);
    if (!entry.writeFailed && !entry.filePutBack) released.push_back(entry.section);
  }
  for (Section* section : released) {
    loadedSections_.erase(section->ColumnRow().ToInt64());
    Jellies::ObjectPool().ReleaseSection(section);
  }
}

}  // namespace kelmo
