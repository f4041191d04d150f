#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/io/log.h"
#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "interface/touch/touch_receiver.h"

namespace kelmo {

// One line of the log panel.
struct LogEntry {
  explicit LogEntry(const Log::Line& line);

  bool IsError() const { return level >= Log::Level::Error; }

  Log::Level level;
  std::string text;
  std::string stackTraceString;  // Each of its lines begins with a bullet.
};

// A tester's view of the log, from all threads, while it is enabled. It opens by itself at an error. Tap its tab to
// open or shut it, drag to scroll, and tap a line to see where it came from.
class LogViewer final : public Component {
 public:
  const std::vector<LogEntry>& Entries() const { return entries_; }
  const LogEntry* Selected() const { return entries_.empty() ? nullptr : &entries_[selected_]; }
  bool IsOpen() const { return open_; }

  static constexpr int kRows = 8;
  static constexpr float kRowHeight = 24;
  static constexpr float kTraceHeight = 64;
  static constexpr float kTabHeight = 32;
  // Where the open panel ends, in pixels from the top of the screen.
  static constexpr float kOpenBottom = kTabHeight + kRows * kRowHeight + kTraceHeight;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnOverlay() override;

  void TakeNewLines();
  void Follow(const Touch& touch);
  void DrawRow(int row);

  std::mutex mutex_;
  std::vector<Log::Line> arrived_;
  std::optional<Log::Listener> listener_;
  std::optional<TouchReceiver> shield_;  // Keeps a finger on the panel from building behind it.

  std::vector<LogEntry> entries_;
  size_t selected_ = 0;
  float firstRow_ = 0;
  bool open_ = false;
  std::optional<Vector2> pressedAt_;
  float firstRowAtPress_ = 0;

  std::array<OverlayText, kRows> rowTexts_;
  OverlayText tabText_;
  OverlayText stackTraceText_;
};

}  // namespace kelmo
