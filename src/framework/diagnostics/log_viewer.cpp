/*
 * Log lines take two steps to the screen. The listener, which may run on any thread, only appends
 * to arrived_ under the mutex; OnUpdate then turns them into entries, which the rest of the class
 * uses without a lock. Input and drawing share the same rectangle helpers, so what is tapped
 * matches what is shown.
 */
#include "framework/diagnostics/log_viewer.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/io/split.h"
#include "interface/touch/ti_touch.h"
#include "interface/touch/touch_input_system.h"

namespace kelmo {
namespace {

constexpr float kTapReach = 10;
constexpr size_t kLongestRow = 110;
constexpr Color kPanelColor = Rgb(0x3B2C4A, 0.9f);
constexpr Color kErrorColor = Rgb(0xCC4450);

// In pixels from the top left.
Rect Tab() { return {Screen::Size().x * 0.2f, 0, 90, LogViewer::kTabHeight}; }
// Row(kRows), one past the last, marks where the trace begins: 32 + 8 * 24 = 224 pixels down, and
// its 64 pixels end at kOpenBottom, 288.
Rect Row(int row) {
  return {Tab().x, Tab().YMax() + LogViewer::kRowHeight * static_cast<float>(row), Screen::Size().x * 0.6f,
          LogViewer::kRowHeight};
}
Rect Rows() { return Rect::MinMax(Row(0).Min(), Row(LogViewer::kRows - 1).Max()); }
Rect Trace() { return Rect::At(Row(LogViewer::kRows).Min(), {Row(0).width, LogViewer::kTraceHeight}); }
// The rows and the trace below them.
Rect OpenPanel() { return Rect::MinMax(Rows().Min(), Trace().Max()); }

std::string_view IconFor(const LogEntry& entry) {
  if (entry.IsError()) return "<color=#FFFFFFFF>✖</color>";
  return entry.level == Log::Level::Warning ? "<color=#FFCF4AFF>▲</color>" : "<color=#58BFF0FF>●</color>";
}

}  // namespace

LogEntry::LogEntry(const Log::Line& line) : level(line.level), text(line.message) {
  // Cutting the line breaks at the end avoids empty bullets there. If the trace has nothing else,
  // find_last_not_of gives npos, which wraps to 0 when 1 is added, and the view is empty.
  const std::string_view trace = std::string_view(line.trace).substr(0, line.trace.find_last_not_of("\r\n") + 1);
  stackTraceString = fmt::format("• {}", fmt::join(Split(trace, '\n'), "\n• "));
}

void LogViewer::OnEnable() {
  const auto collect = [this](const Log::Line& line) {
    const std::scoped_lock lock(mutex_);
    arrived_.push_back(line);
  };
  listener_.emplace(collect, Log::Listener::Threads::Any);
  // The panel reads the pointers itself, so it also works where there is no touch system.
  if (!TouchInputSystem::system) return;
  shield_.emplace(TouchPriority::GUI_OVERLAY_FRONT, [this](const TiTouch& touch) {
    // Touches count y from the bottom of the screen and the panel from the top, hence the flip.
    // The test reads open_ at each call, so a shut panel shields only its tab.
    const Vector2 point(touch.Position.x, Screen::Size().y - touch.Position.y);
    return Tab().Contains(point) || (open_ && OpenPanel().Contains(point));
  });
  shield_->AddGesture<ButtonGesture>();
}

void LogViewer::OnDisable() {
  listener_.reset();
  shield_.reset();
}

void LogViewer::OnUpdate() {
  TakeNewLines();
  if (!Input::Pointers().empty()) Follow(Input::Pointers().front());
}

void LogViewer::TakeNewLines() {
  const std::scoped_lock lock(mutex_);
  if (arrived_.empty()) return;
  // The entry is added on the left of the ||, so it is stored even when the panel is open already.
  // An error can open the panel, but no line shuts it.
  for (const Log::Line& line : arrived_) open_ = entries_.emplace_back(line).IsError() || open_;
  arrived_.clear();
  // New lines move the selection to the newest entry and scroll to the end: with 11 entries
  // firstRow_ becomes 3, which shows entries 3 to 10.
  selected_ = entries_.size() - 1;
  firstRow_ = std::max(static_cast<float>(entries_.size()) - kRows, 0.f);
}

void LogViewer::Follow(const Touch& touch) {
  const Vector2 point(touch.position.x, Screen::Size().y - touch.position.y);
  if (touch.phase == TouchPhase::Began) {
    if (Tab().Contains(point)) open_ = !open_;
    const bool onRows = open_ && Rows().Contains(point);
    // A press that starts outside the rows clears pressedAt_, so dragging it neither scrolls nor
    // selects.
    pressedAt_ = onRows ? std::optional(point) : std::nullopt;
    firstRowAtPress_ = firstRow_;
  }
  if (!pressedAt_) return;

  const float lastFirstRow = std::max(static_cast<float>(entries_.size()) - kRows, 0.f);
  // Scrolling is measured from the press, not from the last frame. Moving the finger up by 48
  // pixels goes 2 rows further down the list.
  firstRow_ = std::clamp(firstRowAtPress_ + (pressedAt_->y - point.y) / kRowHeight, 0.f, lastFirstRow);
  // Rounds firstRow_ down just as DrawRow does. With firstRow_ at 3.5 and a press 50 pixels below
  // the top of the rows, this is 3 + 2 = entry 5.
  const size_t under = FloorToInt(firstRow_) + FloorToInt((pressedAt_->y - Row(0).y) / kRowHeight);
  if (touch.IsOver() && glm::distance(point, *pressedAt_) < kTapReach && under < entries_.size()) selected_ = under;
}

void LogViewer::OnOverlay() {
  Overlay::Fill(Tab(), kPanelColor);
  tabText_.Set(open_ ? "Log ▲" : "Log ▼", {.size = 16, .color = kWhite});
  tabText_.Draw(Tab(), TextAnchor::MiddleCenter);
  if (!open_) return;

  Overlay::Fill(OpenPanel(), kPanelColor);
  for (int row = 0; row < kRows; ++row) DrawRow(row);
  if (!Selected()) return;
  stackTraceText_.Set(Selected()->stackTraceString,
                      {.size = 12, .color = kWhite, .wrapWidth = RoundToInt(Trace().width)});
  stackTraceText_.Draw(Trace(), TextAnchor::UpperLeft);
}

void LogViewer::DrawRow(int row) {
  const size_t index = FloorToInt(firstRow_) + row;
  if (index >= entries_.size()) return;
  const LogEntry& entry = entries_[index];
  if (entry.IsError()) Overlay::Fill(Row(row), kErrorColor);
  // Mostly transparent, so an error's red still shows through the selection.
  if (index == selected_) Overlay::Fill(Row(row), {1, 1, 1, 0.25f});
  // Shows the first line of the message, up to kLongestRow. Without a line break find gives npos,
  // and the limit wins.
  const std::string_view text = std::string_view(entry.text).substr(0, std::min(entry.text.find('\n'), kLongestRow));
  rowTexts_[row].Set(fmt::format(" {} {}", IconFor(entry), text), {.size = 13, .color = kWhite, .colorMarks = true});
  rowTexts_[row].Draw(Row(row), TextAnchor::MiddleLeft);
}

}  // namespace kelmo
