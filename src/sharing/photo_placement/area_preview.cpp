/*
 * Rebuilds the area stored in a photo's record on a stage outside the world, and takes a picture
 * of it there. Build clears the last area, fills the matrix, passes its contents to the inventory,
 * and sets up the mesh and then the objects. Render needs a Build before it, because the mesh and
 * the bounds come from there. Hide removes just what is drawn, and Clear drops the data as well.
 */
#include "sharing/photo_placement/area_preview.h"

#include "characters/objects/jelly_object.h"
#include "characters/objects/jobject_view.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "interface/inventory/inventory_manager.h"
#include "sharing/block_code/compact_encoded_area_data.h"
#include "world/jellies.h"
#include "world/jelly/jelly_connector.h"
#include "world/jelly/jelly_hub.h"
#include "world/model/world.h"
#include "world/rendering/jellies_renderer.h"

namespace kelmo {
namespace {

constexpr float kBeyondTheWorld = 100;

// Joins a cell to what lies beside it. The jelly and its neighbours are read out as copies, so
// both have to be written back after UpdateConnections; empty neighbours are skipped.
void JoinToNeighbours(JellyMatrix& matrix, Vector2i cell) {
  const auto beside = [cell](size_t side) {
    return cell + JellyConnectionExtensions::OffsetFromConnection(Jelly::AllConnections[side]);
  };
  JellyNeighbours neighbours;
  for (size_t side = 0; side < neighbours.size(); ++side)
    neighbours[side] = matrix.GetJelly(beside(side).X, beside(side).Y);

  std::optional<Jelly> jelly = matrix.GetJelly(cell.X, cell.Y);
  UpdateConnections(jelly, neighbours, false);

  matrix.SetJelly(cell.X, cell.Y, jelly);
  for (size_t side = 0; side < neighbours.size(); ++side) {
    if (neighbours[side]) matrix.SetJelly(beside(side).X, beside(side).Y, neighbours[side]);
  }
}

JellyMatrix CreateJellyMatrix(const CompactEncodedAreaData& record) {
  JellyMatrix matrix(record.GetAreaSize());
  for (int i = 0; i < matrix.Length(); ++i) {
    matrix.SetJelly(i, record.GetJellyAt(matrix.IToXY(i)));
    // Runs after each cell is set, so a pair is joined when the later of its two cells arrives.
    if (!matrix.IsEmpty(i)) JoinToNeighbours(matrix, matrix.IToXY(i));
  }
  return matrix;
}

// The kinds that have to be mixed, and the last patterns for which there is room.
void AddJelliesToInventory(const JellyMatrix& matrix) {
  std::vector<CompoundType> patterns;
  for (int i = 0; i < matrix.Length(); ++i) {
    const std::optional<Jelly> jelly = matrix.GetJelly(i);
    if (!jelly) continue;
    if (const CompoundType type = jelly->CompoundType; type.FilledCount() != 1) {
      patterns.push_back(type);
    } else if (Jellies::JellyHub().IsJellyTypeMergeResult(type[0])) {
      Jellies::InventoryManager().AddItem(&Jellies::JellyHub().BlueprintForType(type[0]));
    }
  }
  // Reversed and then cut, the list keeps the patterns found last, newest first: of A, B and C
  // with room for two, C and B remain.
  std::ranges::reverse(patterns);
  patterns.resize(std::min<size_t>(patterns.size(), InventoryManager::MAX_PATTERN_JELLIES));
  Jellies::InventoryManager().AddItems(patterns);
}

}  // namespace

void AreaPreview::Build(const CompactEncodedAreaData& record) {
  Clear();
  offscreenBounds_ =
      Rect::At(Jellies::CurrentWorld().Bounds().Max() + kBeyondTheWorld, record.GetAreaSize().ToVector2());
  matrix_ = CreateJellyMatrix(record);
  AddJelliesToInventory(matrix_);
  if (!mesh_) mesh_ = std::make_unique<JellyMatrixMesh>();
  mesh_->InitMatrix(matrix_, offscreenBounds_);
  CreateObjects(record);
}

void AreaPreview::CreateObjects(const CompactEncodedAreaData& record) {
  for (int i = 0; i < matrix_.Length(); ++i) {
    const std::shared_ptr<JellyObject> object = record.GetObjectAt(matrix_.IToXY(i));
    if (!object) continue;
    object->SetGridPosition(Vector2i(Corner()) + matrix_.IToXY(i));
    object->SetBlueprint(object->Blueprint());
    object->LoadView();
    object->CurrentView()->Tick();
    objects_.push_back(object);
    Jellies::InventoryManager().AddItem(object->Blueprint());
  }
}

std::shared_ptr<Texture> AreaPreview::Render(Camera& camera) {
  constexpr int kSize = PlacementTextureSize;
  const auto target = std::make_shared<RenderTarget>(kSize, kSize);
  camera.Object().SetPosition({offscreenBounds_.Center(), camera.Object().Position().z});
  // The size is half the height of the view, and the target is square, so half the width makes the
  // area fill it from side to side.
  camera.orthographicSize = offscreenBounds_.width / 2;
  camera.target = target;
  mesh_->Render(offscreenBounds_);
  Jellies::JelliesRenderer().RenderAlphaTree();
  camera.Render();
  camera.target = nullptr;

  // An area of 7 by 5 gives a band of 182 rows, starting at row 37. The minimum keeps an area
  // taller than it is wide inside the picture.
  const int band = std::min(FloorToInt(offscreenBounds_.height / offscreenBounds_.width * kSize), kSize);
  const glm::ivec2 corner(0, (kSize - band) / 2);
  auto picture = std::make_shared<Texture>(Image(kSize, kSize));
  picture->CopyFrom(*target, corner, {kSize, band}, corner);
  return picture;
}

void AreaPreview::Hide() {
  for (const auto& object : objects_) object->UnloadView();
  // There is no mesh until the first Build, which itself comes through here by way of Clear.
  if (mesh_) mesh_->Reset();
}

void AreaPreview::Clear() {
  Hide();
  objects_.clear();
  matrix_ = JellyMatrix(Vector2i::zero);
}

}  // namespace kelmo
