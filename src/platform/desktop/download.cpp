#include "platform/desktop/download.h"

#include "engine/io/http.h"

namespace kelmo {
namespace {

constexpr size_t kMostBytes = 4 << 20;

}  // namespace

Routine Download(std::string address, std::optional<Bytes>& result) {
  if (IsWebAddress(address)) {
    HttpRequest request(address, kMostBytes);
    co_await request.Finish();
    if (request.Result().error.empty()) result = request.Result().body;
  } else if (const auto asset = Assets::Resolve(address)) {
    result = ReadFile(Assets::Root() / *asset, kMostBytes);
  }
}

Routine DownloadImage(std::string address, std::optional<Image>& result, int64_t mostPixels) {
  std::optional<Bytes> file;
  co_await Download(std::move(address), file);
  if (file) result = Image::Decode(*file, {.mostPixels = std::min(mostPixels, kMostDownloadedPixels)});
}

}  // namespace kelmo
