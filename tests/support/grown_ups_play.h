#pragma once

#include "content/growth/growth_content.h"
#include "engine/io/text_table.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "growth/platform/product_info.h"
#include "support/play.h"

namespace kelmo {

// The start screen, with its tiles up.
class GrownUpsPlay : public Play {
 protected:
  void OpenStartScreen() {
    OpenScene("WorldSelect");
    Do("wait 5");
  }

  // The game's own product with one line of its table changed, and a setting of no known kind.
  void OpenStartScreenOf(std::string_view line, std::string_view changed) {
    std::string table(AsText(Assets::Read("tables/products.txt")));
    ASSERT_NE(table.find(line), std::string::npos) << line;
    table.replace(table.find(line), line.size(), changed);
    OpenEmptyStage();
    Resources::Add(VimoPlatform::PlatformSettingsMultiplexer::kResource,
                   ReadProducts(TextTable(table + "\nsetting mystery Unknown true\n", "products.txt")));
    Scenes::Load("WorldSelect");
    Do("until WorldSelect; wait 5");
  }

  // Sweeps some fingers across an empty part of the screen and waits for the gate to go.
  void Swipe(std::string_view direction, int fingers) {
    const Vector2 way(direction == "right"  ? 1
                      : direction == "left" ? -1
                                            : 0,
                      direction == "up"     ? 1
                      : direction == "down" ? -1
                                            : 0);
    const auto place = [&](int finger, int step) {
      return Vector2(240 + 60 * finger, 360) + way * static_cast<float>(25 * step);
    };
    for (int finger = 0; finger < fingers; ++finger) Game().Down(finger, place(finger, 0));
    for (int step = 0; step < 6; ++step) {
      for (int finger = 0; finger < fingers; ++finger) Game().Move(finger, place(finger, step));
    }
    for (int finger = 0; finger < fingers; ++finger) Game().Up(finger);
    Do("wait 0.6");
  }

  void PassGateAt(std::string_view tile) {
    Do(fmt::format("tap @{}; frames 2", tile));
    Swipe(Look().gate.value(), 2);
  }

  // The state, keeping its events for Events().
  GameReport Look() {
    GameReport report = State();
    for (const auto& [name, properties] : report.events)
      events_.push_back(properties.empty() ? name : name + " " + properties);
    return report;
  }

  std::vector<std::string> Events() {
    Look();
    return std::exchange(events_, {});
  }

 private:
  std::vector<std::string> events_;
};

}  // namespace kelmo
