/*
 * Reads whole files by path, while writes, moves and removals split the path into a parent folder,
 * opened as a HeldFolder, and a name that the folder then acts on. The folders set here feed back
 * into that opening, which decides by them whether a path is the game's own, so they should be set
 * before the first write. The asset functions at the end only read, and build their paths on one
 * root that is found at first use.
 */
#include "engine/io/files.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/io/held_folder.h"

namespace kelmo {
namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const fs::path& path, const char* mode) { return {std::fopen(path.c_str(), mode), &std::fclose}; }

Folders currentFolders;

// The folder that holds a file, and the file's name in it.
struct Place {
  std::optional<HeldFolder> folder;
  std::string name;
};

// Open clears the error first, so a place without a folder comes with the reason why. The folder
// stays held for as long as the place lives, and the caller's step acts in that same folder even
// if its path is renamed meanwhile.
Place PlaceOf(const fs::path& path, HeldFolder::Missing missing, std::error_code& error) {
  return {HeldFolder::Open(path.parent_path(), missing, error), path.filename()};
}

// Where a folder really is, so that every rule holds there, however its name was spelled: through links, or with
// ".." after one. What is not there yet is where the rest of its name leads.
fs::path RealFolder(const fs::path& folder) {
  // An unset folder stays empty, which the search for the game's own folders passes over.
  if (folder.empty()) return folder;
  std::error_code error;
  fs::path real = fs::weakly_canonical(folder, error);
  return error ? fs::absolute(folder, error).lexically_normal() : real;
}

// For a program in /usr/bin this gives /usr/share/kelmo if that exists and /usr/bin/assets does
// not, and otherwise /usr/bin/assets. The reference can be written through, which is how SetRoot
// replaces it.
fs::path& AssetRoot() {
  static fs::path root = [] {
    const fs::path home = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path installed = home.parent_path() / "share/kelmo";
    return fs::exists(installed) && !fs::exists(home / "assets") ? installed : home / "assets";
  }();
  return root;
}

}  // namespace

std::optional<Bytes> ReadFile(const fs::path& path, size_t limit) {
  std::error_code error;
  return ReadFile(path, limit, error);
}

std::optional<Bytes> ReadFile(const fs::path& path, size_t limit, std::error_code& error) {
  error.clear();
  const uintmax_t size = fs::file_size(path, error);
  // Checked before the file is opened or memory is taken; a file of exactly the limit still
  // passes.
  if (error || size > limit) return std::nullopt;
  const File file = Open(path, "rbe");
  if (!file) {
    error.assign(errno, std::generic_category());
    return std::nullopt;
  }
  Bytes bytes(size);
  // Read as one item of the full size, so anything shorter counts as 0 items: a file of 10 bytes
  // cut to 6 fails. An empty file skips the read, which would answer 0 for it too.
  if (size > 0 && std::fread(bytes.data(), size, 1, file.get()) != 1) {
    // A file that ends early was cut while it was read.
    error.assign(std::ferror(file.get()) ? errno : EIO, std::generic_category());
    return std::nullopt;
  }
  return bytes;
}

bool ReplaceFile(const fs::path& path, std::span<const uint8_t> bytes) {
  std::error_code error;
  return ReplaceFile(path, bytes, error);
}

bool ReplaceFile(const fs::path& path, std::span<const uint8_t> bytes, std::error_code& error) {
  const Place place = PlaceOf(path, HeldFolder::Missing::Make, error);
  return place.folder && place.folder->Replace(place.name, bytes, error);
}

// The name must be free: one that is taken fails with file_exists and is left as it was.
bool WriteAndSync(const fs::path& path, std::span<const uint8_t> bytes, std::error_code& error) {
  const Place place = PlaceOf(path, HeldFolder::Missing::Fail, error);
  return place.folder && place.folder->WriteNew(place.name, bytes, HeldFolder::Sync::Yes, error);
}

bool WriteFile(const fs::path& path, std::span<const uint8_t> bytes, std::error_code& error) {
  const Place place = PlaceOf(path, HeldFolder::Missing::Fail, error);
  return place.folder && place.folder->Write(place.name, bytes, error);
}

bool AppendToFile(const fs::path& path, std::string_view text) {
  std::error_code error;
  const Place place = PlaceOf(path, HeldFolder::Missing::Fail, error);
  return place.folder && place.folder->Append(place.name, AsBytes(text), error);
}

bool MoveOver(const fs::path& from, const fs::path& to, std::error_code& error) {
  const Place source = PlaceOf(from, HeldFolder::Missing::Fail, error);
  if (!source.folder) return false;
  // Folders are compared as they are spelled. Two spellings of one folder only cost a second
  // opening below, and the rename comes out the same.
  if (from.parent_path() == to.parent_path()) return source.folder->MoveOver(source.name, to.filename(), error);
  const Place target = PlaceOf(to, HeldFolder::Missing::Fail, error);
  return target.folder && source.folder->MoveOver(source.name, *target.folder, target.name, error);
}

bool MakeFolders(const fs::path& folder, std::error_code& error) {
  return HeldFolder::Open(folder, HeldFolder::Missing::Make, error).has_value();
}

bool TryWriting(const fs::path& folder, std::error_code& error) {
  const std::optional<HeldFolder> held = HeldFolder::Open(folder, HeldFolder::Missing::Make, error);
  return held && held->CanWrite(error);
}

// False with a clear error means that there was nothing to remove, whether the file or its whole
// folder is missing.
bool Remove(const fs::path& path, std::error_code& error) {
  const Place place = PlaceOf(path, HeldFolder::Missing::Fail, error);
  if (!place.folder && error == std::errc::no_such_file_or_directory) error.clear();
  return place.folder && place.folder->Remove(place.name, error);
}

bool RemoveAll(const fs::path& path, std::error_code& error) {
  const Place place = PlaceOf(path, HeldFolder::Missing::Fail, error);
  // As in Remove, a missing parent folder is no error.
  if (!place.folder && error == std::errc::no_such_file_or_directory) error.clear();
  return place.folder && place.folder->RemoveAll(place.name, error);
}

const Folders& Folders::Current() { return currentFolders; }

// Resolved here once, because later checks compare paths by their names alone and would miss a
// folder spelled through a link.
void Folders::SetCurrent(Folders folders) {
  currentFolders = {RealFolder(folders.data), RealFolder(folders.cache), RealFolder(folders.album)};
}

std::optional<FileStamp> StampOf(const fs::path& file) {
  struct stat status {};
  // Follows links, so a link has the stamp of the file it leads to. Any failure gives nothing, not
  // only a missing file.
  if (stat(file.c_str(), &status) != 0) return {};
  // The change time moves with every write and rename, and no program can set it back.
  constexpr int64_t kNanosecondsASecond = 1'000'000'000;
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  return FileStamp{.device = status.st_dev,
                   .inode = status.st_ino,
                   .size = status.st_size,
                   .changedNanoseconds = status.st_ctim.tv_sec * kNanosecondsASecond + status.st_ctim.tv_nsec};
}

// With data in /d, /d/worlds/a is named worlds/a, while /e/x would come out as ../e/x and keeps
// its full name. An empty result means that one path is absolute and the other is not.
std::string LogName(const fs::path& file) {
  const fs::path inside = file.lexically_relative(currentFolders.data);
  return inside.empty() || *inside.begin() == ".." ? file.native() : inside.native();
}

namespace Assets {

const fs::path& Root() { return AssetRoot(); }

void SetRoot(fs::path root) { AssetRoot() = std::move(root); }

bool Exists(std::string_view path) {
  std::error_code error;
  return fs::exists(Root() / path, error);
}

Bytes Read(std::string_view path) {
  if (auto bytes = ReadFile(Root() / path)) return *std::move(bytes);
  throw AssetError(fmt::format("The asset {} is missing.", (Root() / path).native()));
}

// The text is copied out before the bytes it views go away at the end of the statement.
std::string ReadText(std::string_view path) { return std::string(AsText(Read(path))); }

// Works on names alone, so the asset need not exist. With the root /a/assets, "tables/../x.txt"
// gives "x.txt" and "../y" is refused. An absolute path replaces the root when joined, so
// /a/assets/x gives "x", while /etc/x becomes ../../etc/x and is refused.
std::optional<std::string> Resolve(const fs::path& path) {
  const fs::path inside = (Root() / path).lexically_normal().lexically_relative(Root().lexically_normal());
  // A colon would make it an address with a scheme, and a NUL would end it early.
  const bool isPlain = inside.native().find_first_of(std::string_view(":\0", 2)) == std::string::npos;
  if (inside.empty() || *inside.begin() == ".." || !isPlain) return std::nullopt;
  return inside;
}

std::vector<std::string> List(std::string_view folder) {
  std::vector<std::string> paths;
  std::error_code error;
  // A folder that cannot be opened gives an iterator already at its end, and so an empty list.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root() / folder, error)) {
    // Relative to the root, not to the folder asked for, so that each path can go straight to
    // Read.
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(Root()));
  }
  // The file system hands entries out in no set order.
  std::ranges::sort(paths);
  return paths;
}

}  // namespace Assets
}  // namespace kelmo
