#include "platform/desktop/album.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <nlohmann/json.hpp>
#include <stdio.h>
#include <strings.h>

#include <charconv>

#include "engine/io/held_folder.h"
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

// A photo is written under a hidden name, which no card shows and the next start takes away, and is given its true
// name only once it is whole on the disk: so a kill at any moment leaves it whole or not there at all. The album
// writes one photo at a time.
constexpr std::string_view kDraft = ".Kelmo photo.png.tmp";

// A second name that never takes another file's: a hard link, or where the disk knows none, a rename that will not
// replace.
bool NameWithoutReplacing(const HeldFolder& album, const std::string& draft, const std::string& name,
                          std::error_code& error) {
  if (album.Link(draft, name, error) ||
      (error != std::errc::operation_not_permitted && error != std::errc::operation_not_supported))
    return !error;
  const fs::path& folder = album.Path();
  if (renameat2(AT_FDCWD, (folder / draft).c_str(), AT_FDCWD, (folder / name).c_str(), RENAME_NOREPLACE) == 0) {
    error.clear();
    return true;
  }
  error.assign(errno, std::generic_category());
  return false;
}

// Under the first number that no photo of that second has, beside the game.
bool WriteNewPhoto(const fs::path& folder, const std::string& stamp, std::span<const uint8_t> png,
                   std::error_code& error) {
  const std::optional<HeldFolder> album = HeldFolder::Open(folder, HeldFolder::Missing::Make, error);
  if (!album) return false;
  const std::string draft(kDraft);
  std::error_code ignored;
  // A draft in the way is what a kill left since the start.
  const bool written = album->WriteNew(draft, png, HeldFolder::Sync::Yes, error) ||
                       (error == std::errc::file_exists && album->Remove(draft, ignored) &&
                        album->WriteNew(draft, png, HeldFolder::Sync::Yes, error));
  bool named = false;
  for (int number = 1; written && !named; ++number) {
    named = NameWithoutReplacing(*album, draft, fmt::format("{} {}.png", stamp, number), error);
    if (!named && error != std::errc::file_exists) break;
  }
  album->Remove(draft, ignored);
  return named;
}

// Answers once the disk holds the photo.
Routine Save(Bytes png) {
  const fs::path folder = Folders::Current().album;
  const std::string stamp = fmt::format("Kelmo {:%Y-%m-%d %H.%M.%S}", fmt::localtime(Time::UnixSeconds()));
  PictureWork::Job saving = PictureWork::Start(
      [folder, stamp, png = std::move(png)] {
        std::error_code error;
        const bool saved = WriteNewPhoto(folder, stamp, png, error);
        return std::pair{saved, error};
      },
      PictureWork::AtTheEnd::Finished);
  co_await saving.Finish();
  const auto [saved, error] = saving.Take();
  if (saved) {
    Answer(CameraRoll::kDidSave, "Success");
    co_return;
  }
  Log::Error("The photo could not be written to {}: {}", folder.string(), error.message());
  Answer(CameraRoll::kDidSave, "Failed");
}

// Earlier versions of the game claimed a photo's name with an empty file, and then wrote a draft beside it that a
// kill could leave: the draft is the photo, which takes its name again, or a stale copy where the name holds one.
void FinishEarlierWrites(const HeldFolder& album) {
  constexpr std::string_view kEarlierDraft = ".tmp";
  std::error_code error;
  for (fs::directory_iterator entry(album.Path(), error), end; !error && entry != end; entry.increment(error)) {
    const std::string draft = entry->path().filename();
    if (!draft.starts_with("Kelmo ") || !draft.ends_with(".png.tmp")) continue;
    const std::string name = draft.substr(0, draft.size() - kEarlierDraft.size());
    std::error_code missing;
    std::error_code ignored;
    if (fs::file_size(album.Path() / name, missing) == 0 && !missing) {
      (void)album.Rename(draft, name, ignored);
    } else {
      (void)album.Remove(draft, ignored);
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

Album::Album(DeviceLayer& layer) : layer_(layer) {
  std::error_code error;
  if (const std::optional<HeldFolder> album =
          HeldFolder::Open(Folders::Current().album, HeldFolder::Missing::Fail, error)) {
    album->Remove(std::string(kDraft), error);
    FinishEarlierWrites(*album);
  }
}

void Album::SaveImageToCameraRoll(std::span<const uint8_t> png, std::string_view /*albumName*/) {
  layer_.StartRoutine(Save(Bytes(png.begin(), png.end())));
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
