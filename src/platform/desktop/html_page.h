#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/image.h"

namespace kelmo {

// A page of HTML, laid out and drawn. It runs no scripts and fetches nothing itself.
class HtmlPage {
 public:
  // By the "src" that the page names them with.
  using Pictures = std::map<std::string, std::optional<Image>>;

  // `fontSize` is the page's 1em, in pixels. Pictures that it names and that are not given are added, empty.
  HtmlPage(const std::string& html, int width, int fontSize, Pictures& pictures);
  ~HtmlPage();

  Image Draw(const Color& paper) const;

  // The target of the link at a pixel, from the top left.
  std::optional<std::string> LinkAt(int x, int y) const;

 private:
  class Painter;

  std::unique_ptr<Painter> painter_;
};

}  // namespace kelmo
