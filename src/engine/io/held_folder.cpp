#include "engine/io/held_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <set>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace kelmo {
namespace fs = std::filesystem;

namespace {

// As many links as the system follows on one way: a chain that long is a loop.
constexpr int kLongestChain = 40;

// Drafts that writes of this run made and that are still there: none of them is a kill's.
std::set<fs::path> thisRunsDrafts;
// Links of other users that the log has named, once each.
std::set<fs::path> toldOthersLinks;

std::error_code Errno() { return {errno, std::generic_category()}; }

// A draft of a file's is its name with ".tmp", or with ".tmp." and a number where something stood in the way. The
// file's name, or nothing where it is no draft's.
std::optional<std::string_view> DraftOf(std::string_view name) {
  constexpr std::string_view kDraft = ".tmp";
  const size_t draft = name.rfind(kDraft);
  if (draft == std::string_view::npos || draft == 0) return std::nullopt;
  const std::string_view after = name.substr(draft + kDraft.size());
  const bool numbered =
      after.size() > 1 && after[0] == '.' && after.find_first_not_of("0123456789", 1) == std::string_view::npos;
  if (!after.empty() && !numbered) return std::nullopt;
  return name.substr(0, draft);
}

bool IsDraftName(std::string_view name) { return DraftOf(name).has_value(); }

bool Within(const fs::path& path, const fs::path& folder) {
  const fs::path inside = path.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != "..";
}

// The game's own folder that a path lies in, the innermost where one lies in another.
const fs::path* OwnFolderOf(const fs::path& path) {
  const Folders& folders = Folders::Current();
  const fs::path* found = nullptr;
  for (const fs::path* folder : {&folders.data, &folders.cache, &folders.album}) {
    const bool longer = !found || folder->native().size() > found->native().size();
    if (!folder->empty() && longer && Within(path, *folder)) found = folder;
  }
  return found;
}

// A link that the player made is her choice of where her files live; another user's, in a folder of hers that she
// may not be able to change, is not.
bool IsPlayers(const struct stat& link, const fs::path& place, std::error_code& error) {
  if (link.st_uid == geteuid()) return true;
  if (toldOthersLinks.insert(place).second)
    Log::Warning("{} is a link that another user made, so the game writes nothing through it", LogName(place));
  error = Refusal::OthersLink;
  return false;
}

Descriptor OpenFolderAt(int at, const char* name, int follow) {
  return Descriptor(openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC | follow));
}

// One step down the way. A plain folder costs one call, and only what is no folder is looked at.
Descriptor StepDown(const Descriptor& at, const fs::path& step, const fs::path& place, HeldFolder::Missing missing,
                    std::error_code& error) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (Descriptor next = OpenFolderAt(at.Get(), step.c_str(), O_NOFOLLOW)) return next;
    if (errno == ENOENT && missing == HeldFolder::Missing::Make &&
        (mkdirat(at.Get(), step.c_str(), 0777) == 0 || errno == EEXIST))
      continue;
    if (errno != ENOTDIR) break;
    struct stat status {};
    if (fstatat(at.Get(), step.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) break;
    if (!S_ISLNK(status.st_mode)) {
      errno = ENOTDIR;
      break;
    }
    if (!IsPlayers(status, place, error)) return Descriptor();
    if (Descriptor next = OpenFolderAt(at.Get(), step.c_str(), 0)) return next;
    break;
  }
  error = Errno();
  return Descriptor();
}

// The whole way below a folder in one call, where it is all plain folders that are there: what a save finds nearly
// always. Anything else, a link on the way or a folder to make, is left to the walk a step at a time.
Descriptor OpenPlainWay(const Descriptor& at, const fs::path& way) {
  // Readable, so that the folder can be synced by the descriptor that it is held by.
  open_how how{
      .flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC, .mode = 0, .resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH};
  return Descriptor(static_cast<int>(syscall(SYS_openat2, at.Get(), way.c_str(), &how, sizeof(how))));
}

Descriptor OpenOrMake(const fs::path& folder, HeldFolder::Missing missing, std::error_code& error) {
  Descriptor opened = OpenFolderAt(AT_FDCWD, folder.c_str(), 0);
  if (!opened && errno == ENOENT && missing == HeldFolder::Missing::Make) {
    fs::create_directories(folder, error);
    opened = OpenFolderAt(AT_FDCWD, folder.c_str(), 0);
  }
  if (!opened && !error) error = Errno();
  return opened;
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

std::optional<Bytes> ReadAll(const Descriptor& file, std::error_code& error) {
  Bytes bytes;
  std::array<uint8_t, 1 << 16> chunk{};
  for (;;) {
    const ssize_t read = ::read(file.Get(), chunk.data(), chunk.size());
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) {
      error = Errno();
      return std::nullopt;
    }
    if (read == 0) return bytes;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + read);
  }
}

// What a write may change in place: a regular file with no other name.
bool IsPlain(const struct stat& status, std::error_code& error) {
  if (S_ISREG(status.st_mode)) return true;
  error = S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory) : Refusal::NotARegularFile;
  return false;
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

class RefusalMessages : public std::error_category {
 public:
  const char* name() const noexcept override { return "kelmo files"; }
  std::string message(int refusal) const override {
    switch (static_cast<Refusal>(refusal)) {
      case Refusal::NotARegularFile:
        return "It is not a regular file";
      case Refusal::OthersLink:
        return "It lies behind a link that another user made";
    }
    return "It is refused";
  }
};

}  // namespace

const std::error_category& RefusalCategory() {
  static const RefusalMessages category;
  return category;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

Descriptor::~Descriptor() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool Descriptor::Close(std::error_code& error) {
  const bool closed = close(std::exchange(descriptor_, -1)) == 0;
  if (!closed) error = Errno();
  return closed;
}

HeldFolder::HeldFolder(fs::path path, Descriptor descriptor)
    : path_(std::move(path)), descriptor_(std::move(descriptor)) {}

std::optional<HeldFolder> HeldFolder::Open(const fs::path& folder, Missing missing, std::error_code& error) {
  error.clear();
  const fs::path wanted = folder.empty() ? fs::path(".") : folder.lexically_normal();
  const fs::path* own = OwnFolderOf(wanted);
  // Outside the game's folders the way is the caller's; the game's own folder may itself be a link.
  Descriptor at = OpenOrMake(own ? *own : wanted, missing, error);
  const fs::path way = own ? wanted.lexically_relative(*own) : fs::path(".");
  if (Descriptor plain = at && way != "." ? OpenPlainWay(at, way) : Descriptor())
    return HeldFolder(wanted, std::move(plain));
  if (own) {
    fs::path place = *own;
    for (const fs::path& step : way) {
      if (!at || step == ".") continue;
      place /= step;
      at = StepDown(at, step, place, missing, error);
    }
  }
  if (!at) return std::nullopt;
  return HeldFolder(wanted, std::move(at));
}

bool HeldFolder::CanWrite(std::error_code& error) const {
  error.clear();
  // A file with no name, which goes with its descriptor, where the file system can make one.
  if (Descriptor(openat(descriptor_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600))) return true;
  if (errno != EOPNOTSUPP && errno != EISDIR) {
    error = Errno();
    return false;
  }
  const std::string trial = ".kelmo-can-write";
  std::error_code ignored;
  const bool written =
      WriteNew(trial, {}, Sync::No, error) ||
      (error == std::errc::file_exists && Remove(trial, ignored) && WriteNew(trial, {}, Sync::No, error));
  return written && (Remove(trial, error) || !error);
}

bool HeldFolder::MadeDraft(const std::string& name, bool made) const {
  if (made && IsDraftName(name)) thisRunsDrafts.insert(path_ / name);
  return made;
}

void HeldFolder::GoneDraft(const std::string& name) const {
  if (IsDraftName(name)) thisRunsDrafts.erase(path_ / name);
}

bool HeldFolder::WriteNew(const std::string& name, std::span<const uint8_t> bytes, Sync sync,
                          std::error_code& error) const {
  error.clear();
  constexpr int kNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  Descriptor file(openat(descriptor_.Get(), name.c_str(), kNew, 0666));
  if (!file) {
    error = Errno();
    return false;
  }
  MadeDraft(name, true);
  if (WriteAll(file, bytes, error) && (sync == Sync::No || fsync(file.Get()) == 0)) return file.Close(error);
  if (!error) error = Errno();
  return false;
}

bool HeldFolder::Link(const std::string& name, const std::string& newName, std::error_code& error) const {
  return Link(name, *this, newName, error);
}

bool HeldFolder::Link(const std::string& name, const HeldFolder& into, const std::string& newName,
                      std::error_code& error) const {
  error.clear();
  const bool linked = linkat(descriptor_.Get(), name.c_str(), into.descriptor_.Get(), newName.c_str(), 0) == 0;
  if (!linked) error = Errno();
  return into.MadeDraft(newName, linked);
}

// Where a held folder really is, which its name does not spell where a link led to it: a link's own way is from there.
fs::path HeldFolder::RealPath(const HeldFolder& folder) {
  std::error_code unknown;
  fs::path real = fs::read_symlink(fs::path("/proc/self/fd") / std::to_string(folder.descriptor_.Get()), unknown);
  return unknown ? folder.path_ : real;
}

std::optional<HeldFolder::Destination> HeldFolder::Follow(const std::string& name, std::error_code& error) const {
  error.clear();
  Destination destination{.elsewhere = std::nullopt, .name = name};
  for (int step = 0; step < kLongestChain; ++step) {
    const HeldFolder& at = destination.Folder(*this);
    // A name that is no link answers at once, so the usual save looks at nothing more.
    std::array<char, PATH_MAX> target{};
    const ssize_t length = readlinkat(at.descriptor_.Get(), destination.name.c_str(), target.data(), target.size());
    if (length < 0 && (errno == EINVAL || errno == ENOENT)) return destination;
    struct stat link {};
    if (length < 0 || static_cast<size_t>(length) == target.size() ||
        fstatat(at.descriptor_.Get(), destination.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
      error = length == std::ssize(target) ? std::make_error_code(std::errc::filename_too_long) : Errno();
      return std::nullopt;
    }
    if (!IsPlayers(link, at.path_ / destination.name, error)) {
      error.clear();
      return destination;
    }
    const fs::path end = RealPath(at) / fs::path(std::string(target.data(), static_cast<size_t>(length)));
    std::optional<HeldFolder> folder = Open(end.parent_path(), Missing::Fail, error);
    if (!folder) return std::nullopt;
    destination = {.elsewhere = std::move(folder), .name = end.filename()};
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

bool HeldFolder::Replace(const std::string& name, std::span<const uint8_t> bytes, std::error_code& error) const {
  const std::optional<Destination> destination = Follow(name, error);
  if (!destination) return false;
  const HeldFolder& folder = destination->Folder(*this);
  const std::string draft = destination->name + ".tmp";
  std::error_code ignored;
  // What a kill left is taken away only where it is in the way.
  const bool written = folder.WriteNew(draft, bytes, Sync::Yes, error) ||
                       (error == std::errc::file_exists && folder.Remove(draft, ignored) &&
                        folder.WriteNew(draft, bytes, Sync::Yes, error));
  if (written && folder.Rename(draft, destination->name, error)) return true;
  if (written) folder.Remove(draft, ignored);
  return false;
}

bool HeldFolder::SyncNames(std::error_code& error) const {
  error.clear();
  if (fsync(descriptor_.Get()) == 0) return true;
  // A folder held only as a place on the way is opened for reading from it, by no name but its own.
  const Descriptor readable(errno == EBADF ? openat(descriptor_.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
  if (readable && fsync(readable.Get()) == 0) return true;
  error = Errno();
  return false;
}

bool HeldFolder::Write(const std::string& name, std::span<const uint8_t> bytes, std::error_code& error) const {
  return Change(name, bytes, O_TRUNC, error);
}

bool HeldFolder::Append(const std::string& name, std::span<const uint8_t> bytes, std::error_code& error) const {
  return Change(name, bytes, O_APPEND, error);
}

Descriptor HeldFolder::OpenExisting(const std::string& name, int flags, std::error_code& error) const {
  Descriptor file(openat(descriptor_.Get(), name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file) error = Errno();
  return file;
}

// Only what is there already is looked at before it is opened, so that a device is never opened at all.
bool HeldFolder::Change(const std::string& name, std::span<const uint8_t> bytes, int flags,
                        std::error_code& error) const {
  error.clear();
  if (WriteNew(name, bytes, Sync::No, error)) return true;
  if (error != std::errc::file_exists) return false;
  error.clear();

  struct stat status {};
  if (fstatat(descriptor_.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    error = Errno();
    return false;
  }
  if (S_ISLNK(status.st_mode)) {
    // The player's own link at the file's name leads to the file that she chose.
    thread_local int followed = 0;
    if (!IsPlayers(status, path_ / name, error)) return false;
    if (followed >= kLongestChain) {
      error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return false;
    }
    const fs::path target = fs::read_symlink(path_ / name, error);
    if (error) return false;
    const fs::path end = target.is_absolute() ? target : path_ / target;
    ++followed;
    const std::optional<HeldFolder> folder = Open(end.parent_path(), Missing::Fail, error);
    const bool changed = folder && folder->Change(end.filename(), bytes, flags, error);
    --followed;
    return changed;
  }
  if (!IsPlain(status, error)) return false;
  if (status.st_nlink > 1) {
    if (flags != O_APPEND) return Replace(name, bytes, error);
    Descriptor file = OpenExisting(name, O_RDONLY, error);
    std::optional<Bytes> content = file ? ReadAll(file, error) : std::nullopt;
    if (!content) return false;
    content->insert(content->end(), bytes.begin(), bytes.end());
    return Replace(name, *content, error);
  }

  Descriptor file = OpenExisting(name, O_WRONLY | (flags & O_APPEND), error);
  struct stat opened {};
  if (!file) return false;
  if (fstat(file.Get(), &opened) != 0) {
    error = Errno();
    return false;
  }
  // Something else was put in its place meanwhile.
  if (!SameFile(status, opened) || opened.st_nlink > 1) {
    error = std::make_error_code(std::errc::device_or_resource_busy);
    return false;
  }
  if ((flags & O_TRUNC) != 0 && ftruncate(file.Get(), 0) != 0) {
    error = Errno();
    return false;
  }
  return WriteAll(file, bytes, error) && file.Close(error);
}

bool HeldFolder::Rename(const std::string& from, const std::string& to, std::error_code& error) const {
  return RenameInto(from, *this, to, error);
}

bool HeldFolder::RenameInto(const std::string& from, const HeldFolder& into, const std::string& to,
                            std::error_code& error) const {
  error.clear();
  const int at = descriptor_.Get();
  const int target = into.descriptor_.Get();
  if (renameat(at, from.c_str(), target, to.c_str()) != 0) {
    // An empty folder gives way; where one that holds anything is left, the rename says why it failed.
    const std::error_code failed = Errno();
    if (failed != std::errc::is_a_directory || unlinkat(target, to.c_str(), AT_REMOVEDIR) != 0) {
      error = failed;
      return false;
    }
    if (renameat(at, from.c_str(), target, to.c_str()) != 0) {
      error = Errno();
      return false;
    }
  }
  GoneDraft(from);
  return true;
}

bool HeldFolder::MoveOver(const std::string& from, const std::string& to, std::error_code& error) const {
  return MoveOver(from, *this, to, error);
}

bool HeldFolder::MoveOver(const std::string& from, const HeldFolder& into, const std::string& to,
                          std::error_code& error) const {
  if (!RenameInto(from, into, to, error)) return false;
  // Two names of one file: the rename succeeds and does nothing.
  unlinkat(descriptor_.Get(), from.c_str(), 0);
  return true;
}

bool HeldFolder::Remove(const std::string& name, std::error_code& error) const {
  error.clear();
  const int at = descriptor_.Get();
  if (unlinkat(at, name.c_str(), 0) == 0 || (errno == EISDIR && unlinkat(at, name.c_str(), AT_REMOVEDIR) == 0)) {
    GoneDraft(name);
    return true;
  }
  if (errno != ENOENT) error = Errno();
  return false;
}

bool HeldFolder::RemoveAll(const std::string& name, std::error_code& error) const {
  error.clear();
  // By the folder that was looked at, so that nothing put on the way since can lead the removal elsewhere.
  return fs::remove_all(fs::path("/proc/self/fd") / std::to_string(descriptor_.Get()) / name, error) > 0;
}

void ClearDrafts(const fs::path& folder, const std::function<bool(std::string_view)>& isOwnFile) {
  std::vector<fs::path> left;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code unreadable;
    const fs::path& path = entry->path();
    const fs::path name = path.filename();
    const std::optional<std::string_view> file = DraftOf(name.native());
    if (file && isOwnFile(*file) && entry->symlink_status(unreadable).type() == fs::file_type::regular &&
        !thisRunsDrafts.contains(path.lexically_normal()))
      left.push_back(path);
  }
  for (const fs::path& draft : left) Remove(draft, error);
}

}  // namespace kelmo
