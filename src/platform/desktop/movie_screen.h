#pragma once

#include "platform/desktop/device_screen.h"
#include "platform/native_bridge.h"

namespace kelmo {

class ClipPlayer;

// The intro movie. It is drawn as it plays, so one serves for every size of screen.
class MovieScreen final : public DeviceScreen {
 public:
  explicit MovieScreen(NativeBridge::Movie movie) : movie_(std::move(movie)) {}

  std::string_view Kind() const override { return "movie"; }
  const std::string& Name() const { return movie_.path; }  // As asked for, whether or not there is such a movie.

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnTap(Vector2 point) override;
  void OnClosed() override;

  NativeBridge::Movie movie_;
  ClipPlayer* player_ = nullptr;
};

}  // namespace kelmo
