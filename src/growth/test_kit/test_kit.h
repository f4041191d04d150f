#pragma once

#include <string>

#include "engine/scene/scene_object.h"

// Aids for writing test reports.
namespace kelmo::VimoTestKit {

namespace MarkdownUtil {

std::string Escape(std::string_view text);

// Blanks at either end stay outside the asterisks.
std::string Emphasis(std::string_view text);
std::string StrongEmphasis(std::string_view text);

// -1 when there is nothing but blanks.
int FirstNonWhitespaceIdx(std::string_view text);
int LastNonWhitespaceIdx(std::string_view text);

}  // namespace MarkdownUtil

// Marks an object that is not to stay in a running scene.
class TestRunner final : public Component {
  void OnWake() override { Object().Destroy(); }
};

}  // namespace kelmo::VimoTestKit
