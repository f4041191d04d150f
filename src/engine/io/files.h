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

// Every write keeps to regular files of the game's own, by the rules of a held folder (held_folder.h): in one of the
// game's folders (below) it follows the player's own links, wherever they lead, and no other user's. Nowhere does it
// open a pipe or a device in the file's place, change a file that has another name in place, or wait. A failure says
// why in the system's words, or in the game's where the system has none.

// Writes beside the file, syncs and renames, so the file is always whole: the old one or the new. Makes its folder.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                               std::error_code& error);
// Writes a new file, where nothing stands yet, and returns once the disk holds it.
[[nodiscard]] bool WriteAndSync(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                std::error_code& error);
// Writes the whole of a file, in place of the one there.
[[nodiscard]] bool WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::error_code& error);
// Adds to the end of a file, which is made when it is missing.
bool AppendToFile(const std::filesystem::path& path, std::string_view text);
// Renames a file over another. Nothing is left under the first name, even where both named one file.
[[nodiscard]] bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);
// Makes a folder and the ones above it.
bool MakeFolders(const std::filesystem::path& folder, std::error_code& error);
// The same, and whether the game's writes can put a file in it. Nothing is left in it.
bool TryWriting(const std::filesystem::path& folder, std::error_code& error);
// Takes a file or a folder away, with everything in it, but never what a link there leads to.
bool Remove(const std::filesystem::path& path, std::error_code& error);
bool RemoveAll(const std::filesystem::path& path, std::error_code& error);

// Tells one version of a file from the next: one rewritten in place, even within the same second, or renamed over
// by another, has another stamp.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t changedNanoseconds = 0;

  bool operator==(const FileStamp&) const = default;
};
// Nothing for a file that is not there.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

// Where the player's things are kept. The current ones are where the folders really are, found once as they are set.
struct Folders {
  std::filesystem::path data;  // Worlds, application data and preferences.
  std::filesystem::path cache;
  std::filesystem::path album;

  static Folders Under(const std::filesystem::path& root) { return {root, root / "cache", root / "album"}; }

  static const Folders& Current();
  static void SetCurrent(Folders folders);
};

// How the log names a file: from the data folder, when it lies there, as a parent would look for it.
std::string LogName(const std::filesystem::path& file);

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
