#pragma once

#include <filesystem>
#include <map>

#include "platform/desktop/album.h"
#include "platform/desktop/device_screen.h"

namespace kelmo {

// The album's pictures in a scrolling grid. Only those near the view exist, each decoded beside the game at the size
// of its card, so it opens at once however many there are and however large they are.
class PickerScreen final : public DeviceScreen {
 public:
  // Hears, as the screen closes, which of the photos was picked, if any.
  using Done = std::function<void(std::optional<size_t>)>;

  PickerScreen(std::vector<std::filesystem::path> photos, Done done)
      : photos_(std::move(photos)), done_(std::move(done)) {}

  std::string_view Kind() const override { return "picker"; }

 private:
  struct Card {
    SceneObject* object;
    PictureWork::Job<Album::Print> print;  // Until it is shown; a card that scrolls away drops it.
  };

  void OnWake() override;
  void OnUpdate() override;
  void OnClosed() override { done_(picked_); }

  static Vector2 PlaceOf(size_t index);
  void KeepCardsNearView();
  SceneObject& AddCard(size_t index);
  void ShowDevelopedCards();

  std::vector<std::filesystem::path> photos_;
  Done done_;
  std::optional<size_t> picked_;
  SceneObject* sheet_ = nullptr;
  std::map<size_t, Card> cards_;  // By their photo's index.
};

}  // namespace kelmo
