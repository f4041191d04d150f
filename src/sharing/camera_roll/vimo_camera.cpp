/*
 * Carries album requests from the controller through the native component to the device, and
 * brings the answers back as callbacks. The device answers with text messages, which become
 * events, and the subscriptions made on waking turn those into the end of a request. A load takes
 * more steps: one message brings an address to copy and scale from, a later one the path of a
 * file, which a routine then decodes. For each kind of request an optional both keeps the callback
 * and marks the request as running. Every path therefore has to reach End, or later requests of
 * that kind hear only Busy.
 */
#include "sharing/camera_roll/vimo_camera.h"

#include <nlohmann/json.hpp>

#include "engine/pictures/picture_work.h"
#include "engine/scene/scene_object.h"
#include "platform/camera_roll.h"

namespace kelmo::VimoCamera {
namespace {

// 64 << 20 is 67,108,864 bytes, the limit passed on when a picked photo is read.
constexpr size_t kLargestFile = 64 << 20;

// Empty unless the answer is a JSON object with a text of that name.
std::string Member(std::string_view answer, const char* name) {
  // With exceptions turned off, bad text parses to a discarded value, and find gives end() for
  // that as for anything else that is not an object.
  const auto json = nlohmann::json::parse(answer, nullptr, false);
  const auto member = json.find(name);
  return member != json.end() && member->is_string() ? member->get<std::string>() : "";
}

// The place of a name in the list becomes the value of the enum, so each list must keep its enum's
// order. In the save list "Denied" is at index 2, which is SaveState::Denied. An unknown or absent
// status gives the fallback.
template <class State>
State ParseStatus(std::string_view answer, std::initializer_list<std::string_view> names, State otherwise) {
  const auto* found = std::ranges::find(names, Member(answer, "status"));
  return found == names.end() ? otherwise : static_cast<State>(found - names.begin());
}

SaveState ParseSaveResponse(std::string_view answer) {
  return ParseStatus(answer, {"Failed", "Busy", "Denied", "Success"}, SaveState::Failed);
}

LoadState ParseLoadResponse(std::string_view answer) {
  return ParseStatus(answer, {"Failed", "Busy", "Cancelled", "Success"}, LoadState::Failed);
}

AccessState ParseAccessResponse(std::string_view answer) {
  return ParseStatus(answer, {"Authorized", "Denied", "NotRequested"}, AccessState::Denied);
}

// Starts a request, unless one is running: then the new callback hears the refusal at once.
template <class Callback>
bool Begin(std::optional<Callback>& request, Callback callback, auto... refusal) {
  // The optional is what marks a running request, not the callback inside it: a request with an
  // empty callback still fills it and refuses the next.
  if (request) {
    if (callback) callback(refusal...);
    return false;
  }
  request = std::move(callback);
  return true;
}

// The request is over before its callback runs, which may start the next.
template <class Callback>
void End(std::optional<Callback>& request, auto... answer) {
  // Emptying the optional first lets the callback begin a new request without being refused. An
  // answer that comes when nothing is running finds no callback and does nothing.
  const std::optional<Callback> ended = std::exchange(request, std::nullopt);
  if (ended && *ended) (*ended)(answer...);
}

}  // namespace

void Native::TrySaveToCameraRoll(std::string_view albumName, std::span<const uint8_t> pngData) const {
  if (CameraRoll* device = CameraRoll::Get()) return device->SaveImageToCameraRoll(pngData, albumName);
  OnSaveResponse(SaveState::Failed);
}

void Native::TryLoadFromCameraRoll() const {
  if (CameraRoll* device = CameraRoll::Get()) return device->OpenPhotoLibrary();
  OnLoadResponse(LoadState::Failed, "");
}

void Native::GoToSettings() {
  if (CameraRoll* device = CameraRoll::Get()) device->GoToSettings();
}

void Native::OnApplicationPause(bool paused) {
  if (CameraRoll* device = CameraRoll::Get()) device->OnApplicationPause(paused);
}

void Native::OnPrepared(std::string_view answer) const {
  const std::string address = Member(answer, "payload");
  // Without an address or a device no copy is started, so the load has to be failed here or it
  // would stay open.
  if (CameraRoll* device = CameraRoll::Get(); device && !address.empty()) return device->CopyAndScaleImage(address);
  OnLoadResponse(LoadState::Failed, "");
}

bool Native::OnMessage(std::string_view method, std::string_view text) {
  if (method == CameraRoll::kDidSave) {
    OnSaveResponse(ParseSaveResponse(text));
  } else if (method == CameraRoll::kDidPrepare) {
    OnPrepared(text);
  } else if (method == CameraRoll::kDidLoad) {
    OnLoadResponse(ParseLoadResponse(text), Member(text, "payload"));
  } else if (method == CameraRoll::kDidRequestAccess) {
    OnCameraRollSaveAccessResponse(ParseAccessResponse(text));
  } else {
    return false;
  }
  return true;
}

Controller& Controller::Instance() {
  if (!instance) {
    SceneObject& object = SceneObject::Create("VimoCamera");
    object.KeepAcrossScenes();
    instance = &object.Add<Controller>();
  }
  return *instance;
}

void Controller::OnWake() {
  native_ = &Object().AddChild(CameraRoll::kListener).Add<Native>();
  native_->OnSaveResponse.Subscribe(*this, [this](SaveState state) { End(saving_, state); });
  native_->OnLoadResponse.Subscribe(*this, std::bind_front(&Controller::OnDidLoadFromCameraRoll, this));
  native_->OnCameraRollSaveAccessResponse.Subscribe(*this,
                                                    [this](AccessState state) { End(requestingSaveAccess_, state); });
}

void Controller::TrySaveToCameraRoll(std::string_view albumName, std::span<const uint8_t> pngData,
                                     DidSaveToCameraRoll callback) {
  // The callback is stored before the device is called, because without a device Native raises the
  // failure within this very call.
  if (Begin(saving_, std::move(callback), SaveState::Busy)) native_->TrySaveToCameraRoll(albumName, pngData);
}

void Controller::TryLoadFromCameraRoll(DidLoadFromCameraRoll callback) {
  if (Begin(loading_, std::move(callback), LoadState::Busy, nullptr)) native_->TryLoadFromCameraRoll();
}

void Controller::RequestCameraRollSaveAccess(DidGetCameraRollAccess callback) {
  if (Begin(requestingSaveAccess_, std::move(callback), CameraRollSaveAccess())) native_->RequestCameraRollSaveAccess();
}

void Controller::OnDidLoadFromCameraRoll(LoadState state, const std::string& path) {
  // The first answer ends the load, though its photo is still being read: a later one finds nothing running.
  if (!loading_ || answering_.IsRunning()) return;
  // Only a success has a file to read. The other states end the load at once, without a picture.
  if (state != LoadState::Success) return End(loading_, state, nullptr);

  answering_ = StartRoutine(AnswerWithPicture(path));
}

// Takes the path by value, because the string that the event refers to is a temporary of
// OnMessage, and the decoding goes on after that has returned.
Routine Controller::AnswerWithPicture(std::string path) {
  PictureWork::Job decoding = PictureWork::Start([path = std::move(path)] {
    const std::optional<Bytes> file = ReadFile(path, kLargestFile);
    return file ? Image::Decode(*file, PictureWork::ForTexture({})) : std::nullopt;
  });
  co_await decoding.Finish();
  const std::optional<Image> picture = decoding.Take();
  // A file that cannot be read and one that cannot be decoded both count as Failed. The picture is
  // a local of this routine, so the pointer holds only while the callback runs, and a callback
  // that needs the picture for longer must copy it.
  End(loading_, picture ? LoadState::Success : LoadState::Failed, picture ? &*picture : nullptr);
}

}  // namespace kelmo::VimoCamera
