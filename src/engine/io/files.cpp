#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace kelmo {
namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const fs::path& path, const char* mode) { return {std::fopen(path.c_str(), mode), &std::fclose}; }

Folders currentFolders;

std::error_code Errno() { return {errno, std::generic_category()}; }

bool Within(const fs::path& path, const fs::path& folder) {
  const fs::path inside = path.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != "..";
}

// The game's own folder that a path names, the innermost where one lies in another.
const fs::path* OwnFolderOf(const fs::path& path) {
  const fs::path* found = nullptr;
  for (const fs::path* folder : {&currentFolders.data, &currentFolders.cache, &currentFolders.album}) {
    const bool longer = !found || folder->native().size() > found->native().size();
    if (!folder->empty() && longer && Within(path.lexically_normal(), folder->lexically_normal())) found = folder;
  }
  return found;
}

}  // namespace

bool LiesInside(const fs::path& place, std::error_code& error) {
  const fs::path* folder = OwnFolderOf(place);
  if (!folder) return true;
  // Only a link below the folder can lead out of it, as the folder itself may be one; and a save passes here a dozen
  // times, so each step down is one look, and only a link is followed to see where it ends.
  fs::path walked = folder->lexically_normal();
  for (const fs::path& step : place.lexically_normal().lexically_relative(walked)) {
    walked /= step;
    struct stat status {};
    // What is not there yet is made a folder of the game's own; what cannot be looked into fails the work itself.
    if (lstat(walked.c_str(), &status) != 0) return true;
    if (!S_ISLNK(status.st_mode)) continue;
    const fs::path end = fs::canonical(walked, error);
    const fs::path realFolder = error ? fs::path() : fs::canonical(*folder, error);
    if (error) return false;
    if (end != realFolder && !Within(end, realFolder)) {
      error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return false;
    }
  }
  return true;
}

namespace {

// A regular file with no other name, which a write would change as well.
bool IsPlainFile(const struct stat& status, std::error_code& error) {
  using enum std::errc;
  if (S_ISREG(status.st_mode) && status.st_nlink <= 1) return true;
  if (S_ISREG(status.st_mode)) {
    error = std::make_error_code(too_many_links);
  } else if (S_ISLNK(status.st_mode)) {
    error = std::make_error_code(too_many_symbolic_link_levels);
  } else {
    error = std::make_error_code(S_ISDIR(status.st_mode) ? is_a_directory : not_supported);
  }
  return false;
}

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }

  int Get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }
  // Closing is the last chance for the disk to say that it failed.
  bool Close(std::error_code& error) {
    const bool closed = close(std::exchange(descriptor_, -1)) == 0;
    if (!closed) error = Errno();
    return closed;
  }

 private:
  int descriptor_;
};

// Only what is there already is looked at before it is opened, so that a device is never opened at all.
Descriptor OpenToWrite(const fs::path& path, int flags, std::error_code& error) {
  error.clear();
  struct stat status {};
  if (!LiesInside(path.parent_path(), error) || (lstat(path.c_str(), &status) == 0 && !IsPlainFile(status, error)))
    return Descriptor(-1);
  Descriptor file(open(path.c_str(), flags | O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!file) {
    error = Errno();
  } else if (fstat(file.Get(), &status) != 0) {
    error = Errno();
    return Descriptor(-1);
  } else if (!IsPlainFile(status, error)) {
    return Descriptor(-1);
  }
  return file;
}

bool WriteAll(const Descriptor& file, std::span<const uint8_t> bytes, std::error_code& error) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? Errno() : std::make_error_code(std::errc::no_space_on_device);
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return true;
}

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
  if (error || size > limit) return std::nullopt;
  const File file = Open(path, "rbe");
  if (!file) {
    error.assign(errno, std::generic_category());
    return std::nullopt;
  }
  Bytes bytes(size);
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
  if (path.has_parent_path() && !MakeFolders(path.parent_path(), error)) return false;
  const fs::path draft = path.native() + ".tmp";
  std::error_code ignored;
  Remove(draft, ignored);  // what a kill left
  if (WriteAndSync(draft, bytes, error) && MoveOver(draft, path, error)) return true;
  Remove(draft, ignored);
  return false;
}

bool WriteAndSync(const fs::path& path, std::span<const uint8_t> bytes, std::error_code& error) {
  Descriptor file = OpenToWrite(path, O_CREAT | O_EXCL, error);
  if (file && WriteAll(file, bytes, error) && fsync(file.Get()) == 0) return file.Close(error);
  if (file && !error) error = Errno();
  return false;
}

bool WriteFile(const fs::path& path, std::span<const uint8_t> bytes, std::error_code& error) {
  Descriptor file = OpenToWrite(path, O_CREAT | O_TRUNC, error);
  return file && WriteAll(file, bytes, error) && file.Close(error);
}

bool AppendToFile(const fs::path& path, std::string_view text) {
  std::error_code error;
  Descriptor file = OpenToWrite(path, O_CREAT | O_APPEND, error);
  return file && WriteAll(file, AsBytes(text), error) && file.Close(error);
}

bool MoveOver(const fs::path& from, const fs::path& to, std::error_code& error) {
  error.clear();
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = Errno();
    return false;
  }
  // Two names of one file: the rename succeeds and does nothing.
  std::error_code ignored;
  fs::remove(from, ignored);
  return true;
}

bool MakeFolders(const fs::path& folder, std::error_code& error) {
  error.clear();
  if (!LiesInside(folder, error)) return false;
  fs::create_directories(folder, error);
  return !error;
}

bool Remove(const fs::path& path, std::error_code& error) {
  error.clear();
  return LiesInside(path.parent_path(), error) && fs::remove(path, error);
}

bool RemoveAll(const fs::path& path, std::error_code& error) {
  error.clear();
  return LiesInside(path.parent_path(), error) && fs::remove_all(path, error) > 0;
}

const Folders& Folders::Current() { return currentFolders; }

void Folders::SetCurrent(Folders folders) { currentFolders = std::move(folders); }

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

std::string ReadText(std::string_view path) { return std::string(AsText(Read(path))); }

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
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root() / folder, error)) {
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(Root()));
  }
  std::ranges::sort(paths);
  return paths;
}

}  // namespace Assets
}  // namespace kelmo
