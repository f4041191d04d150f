#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelmo {

using Bytes = std::vector<uint8_t>;

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The whole of a regular file; nothing when it cannot be read or is longer than the limit.
std::optional<Bytes> ReadFile(const std::filesystem::path& path, size_t limit = std::numeric_limits<size_t>::max());
// The same, and why it could not be read. A file longer than the limit is no error.
std::optional<Bytes> ReadFile(const std::filesystem::path& path, size_t limit, std::error_code& error);

// Writes beside the file, syncs and renames, so the file is always whole: the old one or the new. Makes its folder.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
// Writes the file in place, and returns once the disk holds it.
[[nodiscard]] bool WriteAndSync(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Where the player's things are kept.
struct Folders {
  std::filesystem::path data;  // Worlds, application data and preferences.
  std::filesystem::path cache;
  std::filesystem::path album;

  static Folders Under(const std::filesystem::path& root) { return {root, root / "cache", root / "album"}; }

  static const Folders& Current();
  static void SetCurrent(Folders folders);
};

// An asset is missing or malformed. The text is one plain sentence that names it.
class AssetError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// The read-only files that ship with the game, by paths such as "tables/recipes.txt".
namespace Assets {

const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);  // Found beside the program unless set.

bool Exists(std::string_view path);
Bytes Read(std::string_view path);  // Throws AssetError.
std::string ReadText(std::string_view path);

// The asset that a path from outside names, absolute or not; nothing if it leads out of the assets.
std::optional<std::string> Resolve(const std::filesystem::path& path);

// The paths of the files below a folder, sorted.
std::vector<std::string> List(std::string_view folder);

}  // namespace Assets
}  // namespace kelmo
