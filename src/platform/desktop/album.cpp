#include "platform/desktop/album.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <nlohmann/json.hpp>
#include <strings.h>
#include <unistd.h>

#include <charconv>

#include "engine/io/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "platform/desktop/device_layer.h"
#include "platform/desktop/picker_screen.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;

constexpr size_t kLargestFile = 32 << 20;
constexpr int kLargestCopy = 1280;  // Twice a photo's own size.

void Answer(const char* method, std::string_view status, std::string_view payload = {}) {
  nlohmann::json answer{{"status", status}};
  if (!payload.empty()) answer["payload"] = payload;
  Scenes::PostMessage(CameraRoll::kListener, method,
                      answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool IsPicture(const fs::path& file) {
  const fs::path extension = file.extension();
  return std::ranges::any_of(std::array{".png", ".jpg", ".jpeg"},
                             [&](const char* known) { return strcasecmp(extension.c_str(), known) == 0; });
}

// Makes an empty file under a name that nothing else has, or will take.
std::optional<fs::path> ClaimName(const fs::path& folder, std::error_code& error) {
  if (fs::create_directories(folder, error); error) return {};
  const std::tm now = fmt::localtime(Time::UnixSeconds());
  for (int number = 1;; ++number) {
    fs::path file = folder / fmt::format("Kelmo {:%Y-%m-%d %H.%M.%S} {}.png", now, number);
    if (const int descriptor = open(file.c_str(), O_CREAT | O_EXCL | O_CLOEXEC, 0666); descriptor >= 0) {
      close(descriptor);
      return file;
    }
    if (errno != EEXIST) {
      error.assign(errno, std::generic_category());
      return {};
    }
  }
}

}  // namespace

std::vector<fs::path> Album::Photos() {
  std::vector<std::pair<fs::file_time_type, std::string>> dated;
  std::error_code error;
  for (fs::directory_iterator entry(Folders::Current().album, error), end; entry != end; entry.increment(error)) {
    if (IsPicture(entry->path()) && entry->is_regular_file(error))
      dated.emplace_back(entry->last_write_time(error), entry->path());
  }
  std::ranges::sort(dated, std::greater());

  std::vector<fs::path> photos;
  photos.reserve(dated.size());
  for (auto& [time, file] : dated) photos.emplace_back(std::move(file));
  return photos;
}

Album::Print Album::Developed(const fs::path& file, int longestSide, int64_t mostWorkingBytes) {
  const std::optional<Bytes> bytes = ReadFile(file, kLargestFile);
  std::optional<Image> decoded =
      bytes ? Image::Decode(*bytes, {.mostWorkingBytes = mostWorkingBytes}, longestSide) : std::nullopt;
  const bool torn = !decoded;
  Print print{.picture = torn ? Image::Load("art/photos/torn.png") : *std::move(decoded), .torn = torn};
  while (std::max(print.picture.Width(), print.picture.Height()) > longestSide) print.picture = print.picture.Halved();
  PutOnWhite(print.picture);
  return print;
}

PictureWork::Job<Album::Print> Album::Develop(fs::path file, int longestSide, int64_t mostWorkingBytes) {
  return PictureWork::Start([file = std::move(file), longestSide, mostWorkingBytes] {
    return Developed(file, longestSide, mostWorkingBytes);
  });
}

void Album::NameIfTorn(bool torn, const fs::path& file) {
  if (!torn) return;
  PictureWork::NameUnreadable("The album's", file.lexically_relative(Folders::Current().album).string(),
                              "shows as a torn photo");
}

void Album::SaveImageToCameraRoll(std::span<const uint8_t> png, std::string_view /*albumName*/) {
  const fs::path& folder = Folders::Current().album;
  std::error_code error;
  const std::optional<fs::path> file = ClaimName(folder, error);
  if (file && ReplaceFile(*file, png, error)) return Answer(kDidSave, "Success");

  if (std::error_code ignored; file) fs::remove(*file, ignored);
  Log::Error("The photo could not be written to {}: {}", folder.string(), error.message());
  Answer(kDidSave, "Failed");
}

void Album::OpenPhotoLibrary() {
  offered_ = Photos();
  layer_.Open<PickerScreen>(offered_, [](std::optional<size_t> picked) {
    if (picked) return Answer(kDidPrepare, "Success", std::to_string(*picked));
    Answer(kDidLoad, "Cancelled");
  });
}

void Album::CopyAndScaleImage(const std::string& address) {
  size_t place = offered_.size();
  std::from_chars(address.data(), address.data() + address.size(), place);
  if (place >= offered_.size()) return Answer(kDidLoad, "Failed");
  layer_.StartRoutine(Copy(offered_[place]));
}

// The copy is read once, at once, and then thrown away: the quickest PNG that holds its pixels will do.
Routine Album::Copy(fs::path photo) {
  const fs::path copy = Folders::Current().cache / "picked.png";
  PictureWork::Job copying = PictureWork::Start([photo, copy] {
    const Print print = Developed(photo, kLargestCopy, 0);
    const Bytes png = print.picture.EncodePng(Image::Channels::Rgb, Image::Effort::Fastest);
    return std::pair{print.torn, ReplaceFile(copy, png)};
  });
  co_await copying.Finish();
  const auto [torn, copied] = copying.Take();
  NameIfTorn(torn, photo);
  if (copied) co_return Answer(kDidLoad, "Success", copy.string());
  Answer(kDidLoad, "Failed");
}

}  // namespace kelmo
