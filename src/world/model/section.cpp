#include "world/model/section.h"

#include <algorithm>

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_hub.h"
#include "characters/objects/jobject_view.h"
#include "engine/io/log.h"
#include "framework/persistence/section_io.h"
#include "world/jellies.h"
#include "world/jelly/jelly_manager.h"
#include "world/rendering/jelly_matrix_mesh.h"

namespace kelmo {
namespace {

// Nothing for a type that this game cannot build.
std::shared_ptr<JellyObject> ObjectFrom(const JObjectRecord& record) {
  auto object = std::make_shared<JellyObject>();
  object->SetGridPosition(record.gridPosition);
  object->State = {record.toggleOn};
  object->MovingObjectState = {record.timeslot, record.movementGridPosition};
  object->LoadedFromDisk = true;
  const JObjectBlueprint* blueprint = Jellies::JObjects().BlueprintForType(record.type);
  return blueprint && object->SetBlueprint(blueprint) ? object : nullptr;
}

void RemoveJelliesUnder(const JellyObject& object, const Realm& realm) {
  const bool inView = realm.IsCurrent();
  const auto flag = inView ? JellyAnimationFlag::NONE : JellyAnimationFlag::REMOVE_AS_PICKED_UP;
  const Vector2i size(object.Blueprint()->Size);
  for (int y = 0; y < size.Y; ++y)
    for (int x = 0; x < size.X; ++x)
      realm.JellyManager().RemoveJellyAtPosition((object.GridPosition() + Vector2i(x, y)).ToVector2(), flag, inView);
}

}  // namespace

JObjectRecord RecordOf(const JellyObject& object) {
  return {object.Type(), object.GridPosition(), object.State.ToggleOn, object.MovingObjectState.Timeslot,
          object.MovingObjectState.MovementGridPosition};
}

Section::Section() : matrixMesh_(std::make_unique<JellyMatrixMesh>()) {}

Section::~Section() = default;

void Section::Load(Realm& realm, const SectionRecord& record) {
  realm_ = &realm;
  columnRow_ = record.columnRow;
  meshIsBound_ = false;

  // A cell of a kind that has no blueprint, as a later version may write, could be neither drawn nor touched. It
  // stays empty in play, and is saved again as it was until something takes its place.
  unknownCells_.clear();
  std::array<std::int64_t, kSectionSize.Area()> cells = record.cells;
  for (int i = 0; i < std::ssize(cells); ++i) {
    std::int64_t& cell = cells[static_cast<std::size_t>(i)];
    if (cell == JellyMatrix::EmptyJelly || Jelly::CompoundTypeFromInt64(cell).IsValid()) continue;
    unknownCells_.emplace_back(i, cell);
    cell = JellyMatrix::EmptyJelly;
  }
  if (!unknownCells_.empty())
    Log::Info("Keeps {} cells of {} that hold no known jelly as they are", unknownCells_.size(),
              SectionIO::FileNameForColumnRow(columnRow_));
  matrix_.FillWithData(cells);

  // Each object stays with the section that holds it, wherever it stands.
  for (const JObjectRecord& stored : record.objects) {
    if (auto object = ObjectFrom(stored)) AddObject(*object, {}, false);
  }
  // Writing it again is what brings old object records up to date.
  DiskDirty = !objects_.empty();
}

SectionRecord Section::ToRecord() const {
  SectionRecord record{.columnRow = columnRow_};
  std::ranges::copy(matrix_.Data(), record.cells.begin());
  for (const auto& [index, raw] : unknownCells_) record.cells[static_cast<std::size_t>(index)] = raw;
  for (const auto& object : objects_) record.objects.push_back(RecordOf(*object));
  return record;
}

void Section::PrepareForReuse() {
  while (!objects_.empty()) RemoveObject(*objects_.back(), true);
  unknownCells_.clear();
  matrixMesh_->Reset();
}

Rect Section::Bounds() const { return Rect::At((columnRow_ * kSectionSize).ToVector2(), kSectionSize.ToVector2()); }

// The cell is found before the corner is subtracted: in floats, a point just inside a border can round across it.
Vector2i Section::LocalCell(Vector2 position) const { return Vector2i(position) - columnRow_ * kSectionSize; }

int Section::PositionToJellyGridIndex(Vector2 position) const {
  const Vector2i cell = LocalCell(position);
  return matrix_.XYToI(cell.X, cell.Y);
}

Vector2 Section::JellyGridIndexToPosition(int index) const { return matrix_.IToXY(index).Add(Bounds().Min()); }

std::optional<Jelly> Section::JellyAtPosition(Vector2 position) const {
  return matrix_.GetJelly(PositionToJellyGridIndex(position));
}

std::int64_t Section::JellyDataAtPosition(Vector2 position) const {
  return matrix_.Item(PositionToJellyGridIndex(position));
}

void Section::SetJellyAtPosition(const Jelly& jelly, Vector2 position, JellyAnimationFlag animationFlag,
                                 int existingConnections) {
  const int index = PositionToJellyGridIndex(position);
  const std::optional<Jelly> before = matrix_.GetJelly(index);
  Overwrite(index);
  matrix_.SetJelly(index, jelly);
  if (animationFlag != JellyAnimationFlag::NONE) Animate(position, animationFlag, existingConnections);
  // A new kind takes the cell from what stood there, such as a fish in a pond, but a neighbour joining up does not.
  if (!before || before->CompoundType != jelly.CompoundType) realm_->DeleteObjectsAtPosition(position);
  DiskDirty = true;
}

void Section::RemoveJellyAtPosition(Vector2 position, JellyAnimationFlag animationFlag) {
  const int index = PositionToJellyGridIndex(position);
  Overwrite(index);
  matrix_.SetJelly(index, std::nullopt);
  Animate(position, animationFlag, JellyConnection::Unconnected);
  DiskDirty = true;
}

void Section::Overwrite(int index) {
  std::erase_if(unknownCells_, [&](const auto& cell) { return cell.first == index; });
}

void Section::Animate(Vector2 position, JellyAnimationFlag animationFlag, int existingConnections) {
  if (meshIsBound_) matrixMesh_->SetAnimationFlag(LocalCell(position).ToVector2(), animationFlag, existingConnections);
}

bool Section::Holds(const JellyObject& object) const {
  return std::ranges::any_of(objects_, [&](const auto& held) { return held.get() == &object; });
}

void Section::AddObject(JellyObject& object, AddObjectOptions options, bool removeJellies) {
  objects_.push_back(object.shared_from_this());
  object.pendingCreateEffect |= options.asNew;
  object.pendingTapCreateAnimation |= options.asTapCreated;
  object.RemoveCollider(*realm_);
  if (removeJellies) RemoveJelliesUnder(object, *realm_);
  if (visible_) {
    object.LoadView();
    if (options.userCreated && object.CurrentView()) object.CurrentView()->OnUserCreated();
  }
  object.AddCollider(*realm_);
  DiskDirty = true;
}

void Section::RemoveObject(JellyObject& object, bool hideView) {
  const std::shared_ptr<JellyObject> removed = object.shared_from_this();
  std::erase(objects_, removed);
  if (hideView) {
    object.UnloadView();
    object.PrepareDestory(*realm_);
  }
  object.RemoveCollider(*realm_);
  DiskDirty = true;
}

// Both walk a copy: a view that comes or goes may add or delete objects.
void Section::OnStartRender() {
  visible_ = true;
  // Most loaded sections are never seen, so the mesh waits until now.
  if (!std::exchange(meshIsBound_, true)) {
    matrix_.UnmarkDirty();
    matrixMesh_->InitMatrix(matrix_, Bounds());
  }
  for (const auto& object : std::vector(objects_))
    if (Holds(*object)) object->LoadView();
}

void Section::OnStopRender() {
  visible_ = false;
  for (const auto& object : std::vector(objects_)) object->UnloadView();
}

void Section::OnRender(const Rect& frustum) {
  if (matrix_.IsDirty()) matrixMesh_->UpdateMesh(matrix_.UnmarkDirty());
  matrixMesh_->Render(frustum);
}

}  // namespace kelmo
