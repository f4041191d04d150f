#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/pictures/image.h"

namespace kelmo {

// A page as drawn, with what on it can be tapped, in a form that can be handed from one process to another.
struct DrawnPage {
  // In pixels from the top left of the sheet. Where areas overlap, the later one is what a tap finds.
  struct LinkArea {
    int left, top, right, bottom;
    uint32_t target;  // Into `targets`.
  };

  Image sheet;
  std::vector<std::string> targets;
  std::vector<LinkArea> links;
  std::vector<std::string> pictures;  // Those that it names, by their "src", in the page's order.

  // The target of the link at a pixel, from the top left.
  std::optional<std::string> LinkAt(int x, int y) const;

  // Throws std::length_error if the room is too small; returns the bytes written.
  size_t Pack(std::span<uint8_t> room) const;
  // Nothing unless the bytes are a page that Pack wrote.
  static std::optional<DrawnPage> Unpack(std::span<const uint8_t> bytes);
};

// A page of HTML, laid out and drawn. It runs no scripts and fetches nothing itself.
class HtmlPage {
 public:
  static constexpr int kTallestPage = 8000;
  static constexpr size_t kMostLinkAreas = 1 << 16;  // Links beyond that many words and boxes cannot be tapped.

  // By the "src" that the page names them with, and in the order that it first names them.
  struct Pictures {
    std::map<std::string, std::optional<Image>, std::less<>> bySource;
    std::vector<std::string> inPageOrder;

    void Name(const std::string& source) {
      if (bySource.try_emplace(source).second) inPageOrder.push_back(source);
    }
  };

  // `fontSize` is the page's 1em, in pixels. Pictures that it names and that are not given are added, empty.
  HtmlPage(const std::string& html, int width, int fontSize, Pictures& pictures);
  ~HtmlPage();

  // Its `pictures` are left to the caller, who holds them.
  DrawnPage Draw(const Color& paper) const;

 private:
  class Painter;

  std::unique_ptr<Painter> painter_;
};

}  // namespace kelmo
