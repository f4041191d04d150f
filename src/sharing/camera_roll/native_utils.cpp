/*
 * Saves a PNG through the shared camera controller, with an empty callback, so a refusal or a
 * failure goes unheard.
 */
#include "sharing/camera_roll/native_utils.h"

#include "sharing/camera_roll/vimo_camera.h"

namespace kelmo {

void NativeUtils::SavePngToAlbum(std::span<const uint8_t> png) {
  VimoCamera::Controller::Instance().TrySaveToCameraRoll("Vimo Kelmo", png, nullptr);
}

}  // namespace kelmo
