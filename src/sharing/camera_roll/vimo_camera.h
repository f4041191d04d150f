#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace kelmo {

class Image;

namespace VimoCamera {

enum class SaveState { Failed, Busy, Denied, Success };
enum class LoadState { Failed, Busy, Cancelled, Success };
enum class AccessState { Authorized, Denied, NotRequested };

// Calls the device's album, and turns its messages into events. An answer that makes no sense is a failure.
class Native final : public Component {
 public:
  void TrySaveToCameraRoll(std::string_view albumName, std::span<const uint8_t> pngData) const;
  void TryLoadFromCameraRoll() const;
  void RequestCameraRollSaveAccess() const { OnCameraRollSaveAccessResponse(CameraRollSaveAccess()); }
  static AccessState CameraRollSaveAccess() { return AccessState::Authorized; }
  static void GoToSettings();

  Event<SaveState> OnSaveResponse;
  Event<LoadState, const std::string&> OnLoadResponse;  // With the file's path.
  Event<AccessState> OnCameraRollSaveAccessResponse;

 private:
  bool OnMessage(std::string_view method, std::string_view text) override;
  void OnApplicationPause(bool paused) override;
  void OnPrepared(std::string_view answer) const;
};

// The game's way to the album, in every scene. It runs one request of each kind at a time, and queues nothing.
class Controller final : public Component {
 public:
  // Any callback may be empty.
  using DidSaveToCameraRoll = std::function<void(SaveState)>;
  using DidLoadFromCameraRoll = std::function<void(LoadState, const Image*)>;  // A picture comes with Success only.
  using DidGetCameraRollAccess = std::function<void(AccessState)>;

  static Controller& Instance();

  void TrySaveToCameraRoll(std::string_view albumName, std::span<const uint8_t> pngData, DidSaveToCameraRoll callback);
  void TryLoadFromCameraRoll(DidLoadFromCameraRoll callback);
  void RequestCameraRollSaveAccess(DidGetCameraRollAccess callback);
  static AccessState CameraRollSaveAccess() { return Native::CameraRollSaveAccess(); }
  static void GoToSystemSettings() { Native::GoToSettings(); }

 private:
  void OnWake() override;
  void OnDidLoadFromCameraRoll(LoadState state, const std::string& path);
  // Decodes the picked photo beside the game, and then answers.
  Routine AnswerWithPicture(std::string path);

  static inline Handle<Controller> instance;
  Native* native_ = nullptr;
  // Each holds the callback of the request that is running.
  std::optional<DidSaveToCameraRoll> saving_;
  std::optional<DidLoadFromCameraRoll> loading_;
  std::optional<DidGetCameraRollAccess> requestingSaveAccess_;
  RoutineHandle answering_;
};

}  // namespace VimoCamera
}  // namespace kelmo
