#include "sharing/camera_roll/native_image_picker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/pictures/picture_work.h"
#include "engine/scene/scene_object.h"

namespace kelmo {
namespace {

int NumberIn(const nlohmann::json& json, const char* name) {
  const auto member = json.find(name);
  return member != json.end() && member->is_number_integer() ? member->get<int>() : 0;
}

}  // namespace

void NativeImagePicker::SelectImage(ImagePickingHandler& handler) {
  if (!instance) instance = &SceneObject::Create(GAME_OBJECT_NAME).Add<NativeImagePicker>();
  instance->currentHandler_ = &handler;
  // A photo that an earlier load is still making ready is not the one asked for now. While a load runs nothing is
  // made ready, so this leaves alone the photo that a refused request waits for.
  instance->StopAllRoutines();
  instance->currentImage_.clear();
  VimoCamera::Controller::Instance().TryLoadFromCameraRoll(OnLoaded);
}

void NativeImagePicker::OnLoaded(VimoCamera::LoadState state, const Image* picture) {
  // When the album is busy, the load that is running will answer.
  if (!instance || !instance->currentHandler_ || state == VimoCamera::LoadState::Busy) return;
  if (!picture) return instance->currentHandler_->OnImageLoadCancelled();

  instance->StopAllRoutines();
  instance->StartRoutine(instance->Hold(*picture));
}

Routine NativeImagePicker::Hold(Image picture) {
  const glm::ivec2 size(picture.Width(), picture.Height());
  // The file only carries the pixels across, to be read once: the quickest PNG that holds them will do.
  PictureWork::Job encoding = PictureWork::Start(
      [picture = std::move(picture)] { return picture.EncodePng(Image::Channels::Rgb, Image::Effort::Fastest); });
  co_await encoding.Finish();
  currentImage_ = encoding.Take();
  Object().SendMessage(
      METHOD_NAME, fmt::format(R"({{ "size": {}, "width": {}, "height": {} }})", currentImage_.size(), size.x, size.y));
}

bool NativeImagePicker::OnMessage(std::string_view method, std::string_view text) {
  if (method != METHOD_NAME) return false;
  PickedPhoto(text);
  return true;
}

void NativeImagePicker::PickedPhoto(std::string_view json) {
  const auto picked = nlohmann::json::parse(json, nullptr, false);
  const int size = NumberIn(picked, "size");
  if (!currentHandler_ || size < 1) return;

  // The message is not trusted to tell the truth about the picture that is held.
  const Bytes image = std::exchange(currentImage_, {});
  if (std::ssize(image) != size) return currentHandler_->OnImageLoadCancelled();
  const std::span<uint8_t> buffer = currentHandler_->GetBufferForImage(image.size());
  if (buffer.size() < image.size()) return currentHandler_->OnImageLoadCancelled();

  std::ranges::copy(image, buffer.begin());
  currentHandler_->OnImageLoaded(NumberIn(picked, "width"), NumberIn(picked, "height"));
}

}  // namespace kelmo
