#include "engine/io/files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace kelmo {
namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Open(const fs::path& path, const char* mode) { return {std::fopen(path.c_str(), mode), &std::fclose}; }

Folders currentFolders;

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
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  const fs::path draft = path.native() + ".tmp";
  if (WriteAndSync(draft, bytes) && std::rename(draft.c_str(), path.c_str()) == 0) return true;
  fs::remove(draft, error);
  return false;
}

bool WriteAndSync(const fs::path& path, std::span<const uint8_t> bytes) {
  const File file = Open(path, "wbe");
  return file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
         std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
}

const Folders& Folders::Current() { return currentFolders; }

void Folders::SetCurrent(Folders folders) { currentFolders = std::move(folders); }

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
