#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/scene/template.h"
#include "framework/pools/reuse_pool.h"
#include "interface/touch/pan_gesture.h"
#include "interface/touch/touch_receiver.h"
#include "sharing/menus/grid_cell.h"

namespace kelmo {

class DeleteModeToggleButton;
class PageIndicator;
class WorldPageButton;

// The player's worlds, six cells to a page, with the new-world cell first. However many there are, only the page in
// view and its two neighbours have cells.
class WorldGrid final : public MasterBehaviour {
 public:
  static constexpr int kColumns = 3;
  static constexpr int kRows = 2;
  static constexpr int WorldsPerPage = kColumns * kRows;
  static constexpr float kGap = 0.2f;             // Between cells, and between dots.
  static constexpr int MAX_PAGE_INDICATORS = 17;  // One further dot stands for all the later pages.

  // Wired by the scene's builder. The grid is laid out about the world's origin.
  Template<WorldGridCell> GridCellTemplate;
  GridCell* NewWorldCell = nullptr;
  Template<PageIndicator> PageIndicatorTemplate;
  Template<PageIndicator> PageIndicatorMoreTemplate;
  DeleteModeToggleButton* DeleteModeButton = nullptr;
  WorldPageButton* LeftPageButton = nullptr;
  WorldPageButton* RightPageButton = nullptr;
  SceneObject* PageIndicatorsTransform = nullptr;
  SceneObject* CellsTransform = nullptr;

  // It takes touches only between these two.
  void Activate();
  void Deactivate();

  int Page() const { return page_; }
  int WorldCount() const { return static_cast<int>(worlds_.size()) + 1; }  // With the new-world cell.
  int PageCount() const { return (WorldCount() + WorldsPerPage - 1) / WorldsPerPage; }
  void IncrementPage() { TurnPage(1); }
  void DecrementPage() { TurnPage(-1); }

  void ToggleDeleteMode(bool playSound);
  // Deletes the world of a cell on the current page for good, closes the gap and ends delete mode.
  void DeleteCell(WorldGridCell& cell);

 private:
  using Cells = std::vector<GridCell*>;

  void Setup() override;
  void Tick() override;
  void Show();

  // Pages.
  Cells& LoadedCellsForPage(int page) { return loadedPages_.at(page - page_ + 1); }
  Cells& CurrentPage() { return LoadedCellsForPage(page_); }
  bool HasPage(int page) const { return page >= 0 && page < PageCount(); }
  WorldGridCell* MakeCell();
  GridCell* CellForWorldIndex(int index);
  void LoadPage(int page);
  void UnloadCell(GridCell& cell);
  void TurnPage(int step);
  void LoadScreenshotInPages();

  // Layout.
  Vector3 PositionForPageIndex(int page, int index) const;
  void LayoutCells(bool animated);
  void HideSidePages();
  void ShowAllPages();
  void SetPageButtonsActive(bool active) const;

  // Dots.
  int GetTargetPageIndicatorCount() const;  // With the more-pages dot.
  void SetupPageIndicators();
  void LayoutPageIndicators();

  // Touch.
  GridCell* GridCellAtPosition(Vector2 position);
  GridCell* LetGoOfCell();
  void OnPress();
  void OnPan();
  void OnRelease();
  void ForceEndPan();

  std::vector<WorldMetadata> worlds_;
  std::optional<ReusePool<WorldGridCell>> gridCellPool_;
  std::array<Cells, 3> loadedPages_;  // The previous, the current and the next.
  int page_ = -1;
  float gridCellSize_ = 0;
  float screenWidth_ = 0;

  std::vector<PageIndicator*> pageIndicators_;
  Bounds pageIndicatorBounds_;

  std::optional<TouchReceiver> touchReceiver_;
  std::shared_ptr<PanTapGesture> panTapGesture_;
  float panOffset_ = 0;
  float panSpeed_ = 0;               // Units a frame, smoothed.
  GridCell* panOverCell_ = nullptr;  // Pressed, and not dragged since.

  bool deleteMode_ = false;
  bool active_ = false;
};

}  // namespace kelmo
