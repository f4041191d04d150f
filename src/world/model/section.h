#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "world/jelly/jelly_animation_flag.h"
#include "world/jelly/jelly_matrix.h"
#include "world/model/realm.h"

namespace kelmo {

class JellyMatrixMesh;
struct JObjectRecord;
struct SectionRecord;

// As its section's file holds it.
JObjectRecord RecordOf(const JellyObject& object);

// A block of 32 x 32 cells of a realm: its jellies, their mesh, and the objects anchored in it. Sections are pooled,
// so one of these stands for many places in its life.
class Section {
 public:
  Section();
  ~Section();

  void Load(Realm& realm, const SectionRecord& record);
  SectionRecord ToRecord() const;
  void PrepareForReuse();

  Realm& OwningRealm() const { return *realm_; }
  Vector2i ColumnRow() const { return columnRow_; }
  Rect Bounds() const;
  const JellyMatrix& Matrix() const { return matrix_; }
  const std::vector<std::shared_ptr<JellyObject>>& Objects() const { return objects_; }

  // Positions are in the world, and must lie in this section.
  int PositionToJellyGridIndex(Vector2 position) const;
  Vector2 JellyGridIndexToPosition(int index) const;
  std::optional<Jelly> JellyAtPosition(Vector2 position) const;
  std::int64_t JellyDataAtPosition(Vector2 position) const;
  // Filling an empty cell destroys the objects that stand in it.
  void SetJellyAtPosition(const Jelly& jelly, Vector2 position, JellyAnimationFlag animationFlag,
                          int existingConnections);
  void RemoveJellyAtPosition(Vector2 position, JellyAnimationFlag animationFlag);

  bool Holds(const JellyObject& object) const;
  void AddObject(JellyObject& object, AddObjectOptions options, bool removeJellies = true);
  void RemoveObject(JellyObject& object, bool hideView);

  // Objects have views only between these two.
  void OnStartRender();
  void OnStopRender();
  void OnRender(const Rect& frustum);
  bool Visible() const { return visible_; }

  // It differs from its file.
  bool DiskDirty = false;

 private:
  Vector2i LocalCell(Vector2 position) const;
  // Forgets what a later version stored in the cell.
  void Overwrite(int index);
  void Animate(Vector2 position, JellyAnimationFlag animationFlag, int existingConnections);

  Realm* realm_ = nullptr;
  Vector2i columnRow_;
  JellyMatrix matrix_;
  std::unique_ptr<JellyMatrixMesh> matrixMesh_;
  std::vector<std::shared_ptr<JellyObject>> objects_;
  // Cells of kinds that this game does not know, by index, as they were read. The matrix holds them empty.
  std::vector<std::pair<int, std::int64_t>> unknownCells_;
  bool meshIsBound_ = false;
  bool visible_ = false;
};

}  // namespace kelmo
