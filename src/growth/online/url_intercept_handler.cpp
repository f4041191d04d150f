#include "growth/online/url_intercept_handler.h"

#include "engine/graphics/texture.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "engine/io/split.h"
#include "engine/pictures/picture_work.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/game_state.h"
#include "growth/online/game_analytics.h"
#include "growth/online/webviewer.h"
#include "platform/camera_roll.h"
#include "sharing/camera_roll/native_utils.h"
#include "sharing/photo_placement/placement_states.h"

namespace kelmo::UrlInterceptHandler {
namespace {

constexpr std::string_view MY_KELMO_PREFIX = "vimokelmo://";
constexpr std::string_view DOWNLOAD_PHOTO_ACTION = "downloadphoto";
constexpr std::string_view DOWNLOAD_WORLD_ACTION = "downloadworld";
constexpr size_t kLargestDownload = 16 << 20;
constexpr int kLargestPhotoSide = 4096;

// Each prepares the game scene for what has come from `address`, and says whether it was of any use.
using Import = Routine (*)(std::string address, HttpRequest::Response response, bool& useful);

// What the worker makes of a photo from a link: its pixels and, for the album, its file.
struct PhotoFromLink {
  std::optional<Image> pixels;
  Bytes png;
};

Routine PlacePhotoInLatestWorld(std::string address, HttpRequest::Response response, bool& placed) {
  if (!response.error.empty()) {
    PictureWork::NameUnreadableAt("The photo from a link", address, fmt::format("is not placed: {}", response.error));
    co_return;
  }
  const bool keepsCopy = Preferences::GetInt("save_to_photo", 1) != 0;
  PictureWork::Job<PhotoFromLink> work = PictureWork::Start([file = std::move(response.body), keepsCopy] {
    PhotoFromLink photo{Image::Decode(file, PictureWork::ForTexture({.longestSide = kLargestPhotoSide}))};
    if (!photo.pixels) return photo;
    // The copy in the album and the one placed show it as the album would, and no colour that was meant to be
    // unseen. Opaque, it is as it goes to the GPU, premultiplied.
    CameraRoll::PutOnWhite(*photo.pixels);
    // A photo hardly shrinks at the slower levels, and its copy is the same pixels either way.
    if (photo.pixels->Width() > 2 && keepsCopy)
      photo.png = photo.pixels->EncodePng(Image::Channels::Rgb, Image::Effort::Fastest);
    return photo;
  });
  co_await work.Finish();
  PhotoFromLink photo = work.Take();
  if (!photo.pixels) PictureWork::NameUnreadableAt("The photo from a link", address, "is not placed");
  placed = photo.pixels && photo.pixels->Width() > 2;
  if (!placed) co_return;
  if (keepsCopy) {
    NativeUtils::SavePngToAlbum(photo.png);
    // Handing so large a copy to the album takes a part of a frame, and making room on the GPU most of another.
    co_await NextFrame();
  }
  std::shared_ptr<Texture> texture;
  co_await Texture::UploadInBands(*photo.pixels, texture);
  PhotoPlacement::ReadPhoto::KeepPixels(texture, *std::move(photo.pixels));

  if (WebviewState::StartedFromWorldId == 0) {
    GameState::PrepareLatestWorldWithPhoto(std::move(texture));
  } else {
    GameState::PrepareLoadWorldWithPhoto(WebviewState::StartedFromWorldId, std::move(texture));
  }
}

Routine EnterWorld(std::string /*address*/, HttpRequest::Response response, bool& entered) {
  if (!response.error.empty()) co_return;
  try {
    GameState::PrepareLoadWorld(DataManager::NewWorldFromCompressedData(response.body));
    entered = true;
  } catch (const std::runtime_error& error) {
    Log::Warning("The downloaded world is of no use: {}", error.what());
  }
}

Routine Download(std::string address, const char* type, Import import) {
  WebviewState::HasInterceptedUrl = true;
  HttpRequest request(address, kLargestDownload);
  co_await request.Finish();

  bool succeeded = false;
  co_await import(address, request.Result(), succeeded);
  Analytics::SendDownloadedMyKelmoContentEvent(type, succeeded);
  WebviewState::HasInterceptedUrl = succeeded;
  succeeded ? Webviewer::Instance()->GotoGame() : Webviewer::Instance()->GoBack();
}

}  // namespace

void HandleUrlIntercept(std::string_view link) {
  const std::vector<std::string_view> fields = Split(link, ';');
  if (WebviewState::HasInterceptedUrl || fields.size() != 3 || fields[0] != MY_KELMO_PREFIX) return;
  const bool isPhoto = fields[1] == DOWNLOAD_PHOTO_ACTION;
  if (!isPhoto && fields[1] != DOWNLOAD_WORLD_ACTION) return;

  const std::optional<std::string> address = DecodeUrl(fields[2]);
  if (!address) return Log::Error("The address in a link is not Base64");
  Webviewer::Instance()->StartRoutine(isPhoto ? Download(*address, "Photo", PlacePhotoInLatestWorld)
                                              : Download(*address, "World", EnterWorld));
}

std::optional<std::string> DecodeUrl(std::string_view base64) {
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::string_view digits = base64.substr(0, base64.find_last_not_of('=') + 1);
  if (base64.size() % 4 != 0 || base64.size() - digits.size() > 2) return std::nullopt;

  std::string text;
  uint32_t bits = 0;
  int bitCount = 0;
  for (const char digit : digits) {
    const size_t value = kDigits.find(digit);
    if (value == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(value);
    if ((bitCount += 6) >= 8) text += static_cast<char>(bits >> (bitCount -= 8));
  }
  return text;
}

}  // namespace kelmo::UrlInterceptHandler
