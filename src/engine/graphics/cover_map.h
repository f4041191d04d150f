#pragma once

#include <vector>

#include "engine/math/rect.h"

namespace kelmo {

// Which pixels of a view the opaque draws of the frame will paint over, row by row, so that the background need not
// be painted under them. Pixels count from the view's bottom left, as the graphics count them.
class CoverMap {
 public:
  // Rows from `first` up to, but not including, `end`.
  struct Rows {
    int first;
    int end;

    bool operator==(const Rows&) const = default;
  };

  // A covered run of rows shorter than this is drawn all the same: leaving it out costs a draw call more than it saves.
  static constexpr int kLeastCut = 8;

  void Reset(int width, int height);

  // Only the pixels whose middles lie well inside `pixels` count as covered: a pixel on the edge of an opaque draw may
  // go to what lies next to it.
  void Add(const Rect& pixels);

  bool IsEmpty() const { return empty_; }

  // The rows of `pixels` that must still be painted: all of them but the runs that covers hide from side to side.
  // False, leaving `rows` as it was, when every row must be.
  bool Uncovered(const Rect& pixels, std::vector<Rows>& rows) const;

 private:
  struct Span {
    int first;
    int end;
  };

  bool Covers(int y, int first, int end) const;

  int width_ = 0;
  std::vector<std::vector<Span>> rows_;  // Each sorted, and merged where they meet.
  bool empty_ = true;
};

}  // namespace kelmo
