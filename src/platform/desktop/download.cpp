/*
 * Fetches files from the web or the assets, and turns them into pictures. Download() and
 * DownloadImage() share Fetch(), which fills either the result or the error. For a picture, the
 * header is checked against the caller's room before the decoding job starts, and whatever goes
 * wrong leaves the result empty, with a line for the log.
 */
#include "platform/desktop/download.h"

#include <fmt/format.h>

#include <set>

#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/pictures/jpeg_codec.h"
#include "engine/pictures/picture_work.h"
#include "engine/pictures/png_codec.h"

namespace kelmo {
namespace {

constexpr size_t kMostBytes = 4 << 20;

// The address is taken by value because the routine outlives the call; the two references must
// stay valid until it has finished, as the locals of an awaiting routine do.
Routine Fetch(std::string address, std::optional<Bytes>& result, std::string& error) {
  if (IsWebAddress(address)) {
    HttpRequest request(address, kMostBytes);
    co_await request.Finish();
    error = request.Result().error;
    if (error.empty()) result = request.Result().body;
  } else if (const auto asset = Assets::Resolve(address)) {
    result = ReadFile(Assets::Root() / *asset, kMostBytes);
    if (!result) error = "it is not there, or too large";
  } else {
    error = "it is neither on the web nor among the game's files";
  }
}

// As its header claims; 0 when it names none.
int64_t PixelsClaimed(std::span<const uint8_t> file) {
  std::optional<PictureSize> header = ReadPngHeader(file);
  if (!header) header = ReadJpegHeader(file);
  return header ? header->width * header->height : 0;
}

}  // namespace

void NameLeftOut(std::string_view whose, std::string_view address, std::string_view reason) {
  static std::set<std::string, std::less<>> named;
  // The reason is no part of the key, so a picture left out again for another reason is not named
  // twice. "a.png?x=1" and "a.png#top" count as the same address.
  const std::string said = fmt::format("{} {}", whose, address.substr(0, address.find_first_of("?#")));
  if (named.insert(said).second) Log::Warning("{} is left out: {}", said, reason);
}

Routine Download(std::string address, std::optional<Bytes>& result) {
  std::string ignored;
  co_await Fetch(std::move(address), result, ignored);
}

Routine DownloadImage(std::string address, std::optional<Image>& result, PictureRoad road) {
  std::optional<Bytes> file;
  std::string error;
  co_await Fetch(address, file, error);
  if (!file) {
    PictureWork::NameUnreadableAt(road.whose, address, fmt::format("is left out: {}", error));
    co_return;
  }
  // With room for 1,000,000 pixels, a picture of 2000 by 1000 is left out here without being
  // decoded. One beyond kMostDownloadedPixels, or without a readable header, goes on to Decode()
  // instead, as do all when the caller gave no reason.
  if (const int64_t pixels = PixelsClaimed(*file);
      !road.overTheRoom.empty() && pixels > road.mostPixels && pixels <= kMostDownloadedPixels) {
    NameLeftOut(road.whose, address, road.overTheRoom);
    co_return;
  }
  // Such a picture is drawn into the page, or made small for its tile, before it goes to the GPU.
  PictureWork::Job decoding = PictureWork::Decode(
      *std::move(file), {.mostPixels = std::min(road.mostPixels, kMostDownloadedPixels)}, road.shownSide);
  co_await decoding.Finish();
  result = decoding.Take();
  if (!result) PictureWork::NameUnreadableAt(road.whose, address, "is left out");
}

}  // namespace kelmo
