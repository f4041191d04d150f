#include "world/model/section_manager.h"

#include <algorithm>

#include "characters/objects/jelly_object.h"
#include "framework/persistence/data_manager.h"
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
  const auto [record, corrupt] = DataManager::LoadSection(realm_.World().Id(), realm_.Id(), columnRow);
  Section& section = *Jellies::ObjectPool().AcquireSection();
  // Entered first: the repair asks for this section and for its neighbours.
  loadedSections_[columnRow.ToInt64()] = {&section};
  section.Load(realm_, record ? *record : DefaultSection(realm_.IsOutdoors(), columnRow));
  if (corrupt) {
    realm_.UpdateSectionBoundaries(section);
    section.DiskDirty = true;
  }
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

void SectionManager::Save(Entry& entry) {
  if (!entry.section->DiskDirty) return;
  entry.writeFailed = !DataManager::SaveSection(realm_.World().Id(), realm_.Id(), entry.section->ToRecord());
  entry.section->DiskDirty = entry.writeFailed;
}

void SectionManager::SaveDirtySections() {
  for (auto& [key, entry] : loadedSections_) Save(entry);
}

void SectionManager::ReleaseSectionsOutsideOfRect(const Rect& rect) {
  std::vector<Section*> released;
  for (auto& [key, entry] : loadedSections_) {
    // One that is still on screen has its views to lose first.
    if (entry.section->Bounds().Overlaps(rect) || entry.section->Visible() || entry.writeFailed) continue;
    Save(entry);
    if (!entry.writeFailed) released.push_back(entry.section);
  }
  for (Section* section : released) {
    loadedSections_.erase(section->ColumnRow().ToInt64());
    Jellies::ObjectPool().ReleaseSection(section);
  }
}

}  // namespace kelmo
