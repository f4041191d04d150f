/*
 * Turns cached lines into pictures to decode and back again, refusing a line that is malformed,
 * out of range or names no picture file.
 */
#include "engine/graphics/pictures_to_prepare.h"

#include <fmt/format.h>

#include <cmath>
#include <set>
#include <sstream>

#include "engine/io/files.h"

namespace kelmo {
namespace {

constexpr float kMostTexelsPerUnit = 4096;

std::optional<PictureToPrepare> Read(const std::string& line) {
  std::istringstream words(line);
  PictureToPrepare picture;
  auto& [repeat, smooth, premultiply, texelsPerUnit] = picture.options;
  // Skipping the trailing blanks must reach the end of the line, so one with an extra word is
  // refused.
  if (!(words >> picture.path >> repeat >> smooth >> premultiply >> texelsPerUnit) || !(words >> std::ws).eof())
    return std::nullopt;
  // NaN is neither below nor above a limit, so it needs a test of its own.
  if (std::isnan(texelsPerUnit) || texelsPerUnit < 0 || texelsPerUnit > kMostTexelsPerUnit) return std::nullopt;
  return picture;
}

bool IsPicture(const std::string& path) {
  const bool named = path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".jpeg");
  std::error_code unreadable;
  return named && Assets::Resolve(path) == path && std::filesystem::is_regular_file(Assets::Root() / path, unreadable);
}

}  // namespace

std::vector<PictureToPrepare> ReadPicturesToPrepare(const std::vector<std::string>& lines) {
  std::vector<PictureToPrepare> pictures;
  std::set<std::string, std::less<>> named;
  for (const std::string& line : lines) {
    std::optional<PictureToPrepare> picture = Read(line);
    // The file system is asked last. A refused line does not use up its path, so a later good line
    // for the same picture is still taken.
    if (picture && !named.contains(picture->path) && IsPicture(picture->path)) {
      named.insert(picture->path);
      pictures.push_back(*std::move(picture));
    }
  }
  return pictures;
}

std::string LineOf(const PictureToPrepare& picture) {
  const auto& [repeat, smooth, premultiply, texelsPerUnit] = picture.options;
  // The flags are written as 0 and 1, the form that Read takes back.
  return fmt::format("{} {:d} {:d} {:d} {}", picture.path, repeat, smooth, premultiply, texelsPerUnit);
}

}  // namespace kelmo
