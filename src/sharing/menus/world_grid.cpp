/*
 * Shows the worlds as pages of cells and turns touches into taps, drags and page turns. Three
 * lists hold the cells of the previous, current and next page, and are addressed relative to
 * page_, so page_ and the lists must change together. Tick reads the gesture and calls the press,
 * pan and release handlers; these change panOffset_ or the page, and LayoutCells then gives each
 * loaded cell its place. World cells come from a pool and go back to it when their page falls out
 * of reach, so a pointer to one must not be kept across a page turn.
 */
#include "sharing/menus/world_grid.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/hit_shape.h"
#include "growth/online/game_analytics.h"
#include "interface/layout/screen_align.h"
#include "sharing/menus/grid_controls.h"
#include "sharing/menus/world_select.h"
#include "world/audio/jellies_audio_hub_world_select.h"

namespace kelmo {
namespace {

constexpr float kLongestTap = 10;
constexpr float kFlickSpeed = 0.05f;
constexpr float kTurningShare = 0.3f;  // A slow drag across this much of the screen turns the page.
constexpr float kFirstCellDepth = 10;
constexpr float kTapReach = 100;
constexpr float kDotsInset = 0.5f;

// Where the middle of one of `count` things lies, in a row that is centred on 0.
float PlaceInRow(int index, int count, float size) {
  // With size 2 and gap 0.2 the step is 2.2, so three things lie at -2.2, 0 and 2.2, and two at
  // -1.1 and 1.1.
  return (size + WorldGrid::kGap) * (static_cast<float>(index) - static_cast<float>(count - 1) / 2);
}

const JelliesAudioHubWorldSelect& Sounds() { return *JelliesAudioHubWorldSelect::Instance(); }

}  // namespace

void WorldGrid::Setup() {
  screenWidth_ = ScreenAlign::ScreenSizeInWorld(*Camera::Main()).x;
  touchReceiver_.emplace(TouchPriority::WORLD, nullptr, /*autoStart=*/false);
  panTapGesture_ =
      touchReceiver_->AddGesture<PanTapGesture>(kLongestTap, [](const TiTouch& touch) { return touch.WorldPoint(); });
  gridCellPool_.emplace(WorldsPerPage, 3 * WorldsPerPage, [this] { return MakeCell(); });
  Show();
  SetPageButtonsActive(false);
}

void WorldGrid::Show() {
  worlds_ = DataManager::ListWorlds();
  // Set before any page is loaded, because the lists are found by their distance from page_. The
  // list for page -1 stays empty, which stands for no page there.
  page_ = 0;
  SetupPageIndicators();
  LayoutPageIndicators();
  LoadPage(0);
  LoadPage(1);
  // Measured before the layout, which spaces the cells by it.
  gridCellSize_ = TotalBounds(NewWorldCell->Object(), true).Size().x;
  LayoutCells(false);
}

void WorldGrid::Activate() {
  active_ = true;
  touchReceiver_->Enable();
}

void WorldGrid::Deactivate() {
  active_ = false;
  touchReceiver_->Disable();
  ForceEndPan();
  // Comes last, since ForceEndPan lays out all three pages and sets their cells active.
  HideSidePages();
}

void WorldGrid::Tick() {
  const PanTapGesture& gesture = *panTapGesture_;
  // The current page has at least one cell: page 0 holds the new-world cell, and DeleteCell steps
  // back from a page it has emptied.
  const bool sliding = CurrentPage().front()->IsScrolling();
  if (active_ && sliding && !gesture.PullIsPanning()) {
    touchReceiver_->Disable();
    ShowAllPages();
  } else if (active_) {
    touchReceiver_->Enable();
    HideSidePages();
  }
  SetPageButtonsActive(!sliding && !gesture.PullIsPanning() && !gesture.PullPanReleased());

  // Handled apart from the chain below and before it, so a press and release seen in the same
  // frame still find their cell.
  if (gesture.PullTapPressed()) OnPress();
  if (gesture.PullIsPanning())
    OnPan();
  else if (gesture.PullReleased())
    OnRelease();
  else if (!gesture.HasTouch() && (panOverCell_ || panOffset_ != 0))
    ForceEndPan();  // The touch was taken away, as by a pause.
  else if (!sliding)
    LoadScreenshotInPages();
}

void WorldGrid::ToggleDeleteMode(bool playSound) {
  // This flips the mode, so DeleteCell relies on it being on when it is called.
  deleteMode_ = !deleteMode_;
  if (playSound) WorldSelect::PlaySound(deleteMode_ ? Sounds().ToggleDeleteOn : Sounds().ToggleDeleteOff);
  DeleteModeButton->SetDeleteMode(deleteMode_);
  LayoutCells(false);
}

void WorldGrid::DeleteCell(WorldGridCell& cell) {
  const std::int64_t id = cell.Data.Id;
  Analytics::SendDeletedWorldEvent();
  DataManager::RemoveWorld(id);  // First: should it throw, the grid is still whole.
  std::erase_if(worlds_, [id](const WorldMetadata& world) { return world.Id == id; });
  std::erase(CurrentPage(), &cell);
  UnloadCell(cell);

  if (CurrentPage().empty()) DecrementPage();
  // The next page's first cell moves up to fill the gap, and the world that now ends that page
  // gets a new cell. With 15 cells in all and page 0 in view, a deletion leaves 14; index 6 moves
  // to page 0, and last is 11, below 14, so a cell for index 11 is added.
  if (Cells& next = LoadedCellsForPage(page_ + 1); !next.empty()) {
    CurrentPage().push_back(next.front());
    next.erase(next.begin());
    if (const int last = (page_ + 2) * WorldsPerPage - 1; last < WorldCount()) next.push_back(CellForWorldIndex(last));
  }

  // A loop, because going from two pages to one removes both dots. From 18 pages to 17 only the
  // more-pages dot goes.
  while (std::ssize(pageIndicators_) > GetTargetPageIndicatorCount()) {
    pageIndicators_.back()->Object().Destroy();
    pageIndicators_.pop_back();
  }
  LayoutPageIndicators();
  LayoutCells(true);
  ToggleDeleteMode(/*playSound=*/false);
}

WorldGridCell* WorldGrid::MakeCell() {
  WorldGridCell& cell = Root::Instantiate(GridCellTemplate);
  cell.Object().SetParent(CellsTransform);
  cell.SetActive(false);
  cell.WorldGrid = this;
  return &cell;
}

GridCell* WorldGrid::CellForWorldIndex(int index) {
  // Index 0 is the new-world cell, which is not pooled, so index i stands for worlds_[i - 1].
  if (index == 0) return NewWorldCell;
  WorldGridCell* cell = gridCellPool_->AcquireReusable();
  cell->Data = worlds_[index - 1];
  return cell;
}

void WorldGrid::LoadPage(int page) {
  Cells& cells = LoadedCellsForPage(page);
  // Only drops the pointers, so pooled cells must have been released before. Clearing comes ahead
  // of the page check so that a page that does not exist has an empty list.
  cells.clear();
  if (!HasPage(page)) return;
  const int end = std::min((page + 1) * WorldsPerPage, WorldCount());
  for (int index = page * WorldsPerPage; index < end; ++index) cells.push_back(CellForWorldIndex(index));
}

void WorldGrid::UnloadCell(GridCell& cell) {
  cell.SetActive(false);
  if (auto* pooled = dynamic_cast<WorldGridCell*>(&cell)) gridCellPool_->ReleaseReusable(pooled);
}

// Going from page 3 to 4 releases page 2, turns the lists by one, and loads page 5 into the list
// that page 2 had. The release must come before page_ changes, or the wrong list would be emptied.
void WorldGrid::TurnPage(int step) {
  if (!HasPage(page_ + step)) return;
  LetGoOfCell();

  // The list of the page that falls out of reach comes round to hold the one that comes into it.
  for (GridCell* cell : LoadedCellsForPage(page_ - step)) UnloadCell(*cell);
  std::ranges::rotate(loadedPages_, loadedPages_.begin() + (step > 0 ? 1 : 2));
  page_ += step;
  LoadPage(page_ + step);

  LayoutPageIndicators();
  LayoutCells(true);
}

void WorldGrid::LoadScreenshotInPages() {
  for (const Cells& cells : loadedPages_) {
    for (GridCell* cell : cells)
      if (auto* world = dynamic_cast<WorldGridCell*>(cell)) world->LoadScreenshot();
  }
}

Vector3 WorldGrid::PositionForPageIndex(int page, int index) const {
  const float pageX = panOffset_ + screenWidth_ * static_cast<float>(page - page_);
  // Index 4 is column 1, row 1: the middle in x, half a step below the middle in y, and depth 10 -
  // 4 = 6. Neighbouring pages lie one screen width to either side, and panOffset_ moves all three.
  return {pageX + PlaceInRow(index % kColumns, kColumns, gridCellSize_),
          -PlaceInRow(index / kColumns, kRows, gridCellSize_), kFirstCellDepth - static_cast<float>(index)};
}

void WorldGrid::LayoutCells(bool animated) {
  for (int page = page_ - 1; page <= page_ + 1; ++page) {
    for (int index = 0; GridCell * cell : LoadedCellsForPage(page)) {
      cell->SetActive(true);
      cell->SetTargetLocalPositionAnimated(Object().InverseTransformPoint(PositionForPageIndex(page, index++)),
                                           animated);
      cell->SetDeleteMode(deleteMode_);
    }
  }
}

void WorldGrid::HideSidePages() {
  for (const int page : {page_ - 1, page_ + 1}) std::ranges::for_each(LoadedCellsForPage(page), &GridCell::Hide);
}

void WorldGrid::ShowAllPages() {
  for (const Cells& cells : loadedPages_) std::ranges::for_each(cells, &GridCell::Show);
}

void WorldGrid::SetPageButtonsActive(bool active) const {
  LeftPageButton->SetActive(active && HasPage(page_ - 1), /*animated=*/true);
  RightPageButton->SetActive(active && HasPage(page_ + 1), /*animated=*/true);
}

int WorldGrid::GetTargetPageIndicatorCount() const {
  return PageCount() == 1 ? 0 : std::min(PageCount(), MAX_PAGE_INDICATORS + 1);
}

void WorldGrid::SetupPageIndicators() {
  for (int i = 0; i < GetTargetPageIndicatorCount(); ++i) {
    PageIndicator& dot = Root::Instantiate(i < MAX_PAGE_INDICATORS ? PageIndicatorTemplate : PageIndicatorMoreTemplate);
    dot.Object().SetParent(PageIndicatorsTransform);
    pageIndicators_.push_back(&dot);
  }
  if (!pageIndicators_.empty()) pageIndicatorBounds_ = TotalBounds(pageIndicators_.front()->Object());
}

void WorldGrid::LayoutPageIndicators() {
  const int count = static_cast<int>(pageIndicators_.size());
  // Half the height, rather than the camera's edge: that hops while the camera travels.
  const float bottom = -ScreenAlign::ScreenSizeInWorld(*Camera::Main()).y / 2;
  const float y = bottom + kDotsInset - pageIndicatorBounds_.Extents().y;
  for (int i = 0; i < count; ++i) {
    pageIndicators_[i]->Object().SetPosition({PlaceInRow(i, count, pageIndicatorBounds_.Size().x), y, 0});
    // Pages from index 17 on all light the more-pages dot.
    pageIndicators_[i]->SetSelected(i == std::min(page_, MAX_PAGE_INDICATORS));
  }
}

GridCell* WorldGrid::GridCellAtPosition(Vector2 position) {
  const Ray ray{{position, Camera::Main()->Object().Position().z}};
  for (GridCell* cell : CurrentPage())
    if (cell->Colli->Raycast(ray, kTapReach)) return cell;
  return nullptr;
}

// Answers the cell that was pressed, if any. It may be back in the pool a moment later, so it is not kept.
GridCell* WorldGrid::LetGoOfCell() {
  if (panOverCell_) panOverCell_->SetSelected(false);
  return std::exchange(panOverCell_, nullptr);
}

void WorldGrid::OnPress() {
  LetGoOfCell();
  panOverCell_ = GridCellAtPosition(panTapGesture_->PullPanStartPositions());
  if (panOverCell_) panOverCell_->SetSelected(true);
  panSpeed_ = 0;
}

void WorldGrid::OnPan() {
  LetGoOfCell();
  // Seven tenths come from the newest frame: two frames of 0.1 after a press give 0.07, then
  // 0.091.
  panSpeed_ = Lerp(panSpeed_, panTapGesture_->PullTranslation().x, 0.7f);
  panOffset_ = panTapGesture_->PullPanPositions().x - panTapGesture_->PullPanStartPositions().x;
  LayoutCells(false);
}

void WorldGrid::OnRelease() {
  // A pan has already let go of the cell, so only a press without a drag gets here. It is let go
  // before the action, which may delete it.
  if (GridCell* tapped = LetGoOfCell()) {
    tapped->PerformAction();
    return;
  }
  if (!panTapGesture_->PullPanReleased()) return;

  // Cleared first, so that either layout below brings the pages to rest. On a screen 10 wide, a
  // drag of more than 3 turns the page at any speed. A drag of 1 to the right turns back a page if
  // the speed is 0.06, but not if it is -0.06, as the finger was then returning.
  const float dragged = std::exchange(panOffset_, 0);
  const bool farEnough = std::abs(dragged) > kTurningShare * screenWidth_;
  const bool flicked = dragged != 0 && Sign(dragged) * panSpeed_ > kFlickSpeed;
  const int step = dragged > 0 ? -1 : 1;
  if ((farEnough || flicked) && HasPage(page_ + step)) {
    WorldSelect::PlaySound(Sounds().NextPage);
    TurnPage(step);
  } else {
    LayoutCells(true);
  }
}

void WorldGrid::ForceEndPan() {
  panOffset_ = 0;
  LayoutCells(false);
  LetGoOfCell();
}

}  // namespace kelmo
