#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/rect.h"
#include "framework/values/vector2i.h"
#include "world/model/lifted_work.h"

namespace kelmo {

class JellyObject;
class Realm;
class Section;

// The sections of one realm that are in memory. Asking for any other loads it, from its file or with the default
// content of its place; culling releases those far from the camera.
class SectionManager {
 public:
  explicit SectionManager(Realm& realm) : realm_(realm) {}

  static Vector2i ColumnRowAtPosition(Vector2 position);

  Section& SectionAtColumnRow(Vector2i columnRow);
  Section& SectionAtPosition(Vector2 position) { return SectionAtColumnRow(ColumnRowAtPosition(position)); }
  // The section that holds the object or, when none does, the one it stands in.
  Section& SectionOf(JellyObject& object);
  // Appends those that the list lacks, column by column.
  void SectionsInRect(const Rect& rect, std::vector<Section*>& list);
  int LoadedCount() const { return static_cast<int>(loadedSections_.size()); }

  // Until lifted work is put down, every save writes it where it was taken from (see PutBack).
  void KeepWhileLifted(const Lift& lift) { lifted_.push_back(lift); }

  void SaveDirtySections();
  // Dirty sections are written first. One that cannot be written stays, for the next save to try again, and so does
  // one whose file holds lifted work, for the save after it is put down.
  void ReleaseSectionsOutsideOfRect(const Rect& rect);

 private:
  struct Entry {
    Section* section = nullptr;
    bool writeFailed = false;
    bool filePutBack = false;  // The file holds lifted work, which the section does not.
  };

  Section& LoadSection(Vector2i columnRow);
  PutBack PutBackLifted();
  void Save(Entry& entry, const PutBack& putBack);

  Realm& realm_;
  std::map<std::int64_t, Entry> loadedSections_;
  std::vector<std::weak_ptr<const LiftedWork>> lifted_;
};

}  // namespace kelmo
