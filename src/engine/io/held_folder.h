#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace kelmo {

// Why a write of the game's refused a place, where the system has no word for it.
enum class Refusal { NotARegularFile = 1, OthersLink };

const std::error_category& RefusalCategory();
inline std::error_code make_error_code(Refusal refusal) { return {static_cast<int>(refusal), RefusalCategory()}; }

}  // namespace kelmo

template <>
struct std::is_error_code_enum<kelmo::Refusal> : std::true_type {};

namespace kelmo {

// A file or folder that the game opened, closed by the guard.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Get() const { return descriptor_; }
  explicit operator bool() const { return descriptor_ >= 0; }
  // Closing is the last chance for the disk to say that it failed.
  bool Close(std::error_code& error);

 private:
  int descriptor_;
};

// A folder held open for writing. The way to it is looked at once, step by step, as it is opened, and what lies in it
// is then named by its name alone: so a save of a file, its backup and its drafts looks at each folder once, and
// nothing that changes on the way afterwards can lead the save elsewhere.
//
// Inside the data, cache and album folders a step may be a link that the player made, which is followed wherever it
// leads, but never a link that another user made. A write opens only a new or a regular file, never a link, a pipe
// or a device in its place, and never waits. A file that has another name, as a snapshot of hard links gives it, is
// never changed in place: a new file is written beside it and renamed over its name.
class HeldFolder {
 public:
  enum class Missing { Make, Fail };
  enum class Sync { Yes, No };

  static std::optional<HeldFolder> Open(const std::filesystem::path& folder, Missing missing, std::error_code& error);

  const std::filesystem::path& Path() const { return path_; }

  // Whether a file can be written here: tried, and nothing is left behind.
  bool CanWrite(std::error_code& error) const;

  // Where a file of this name is written. At the player's own link, the file that it leads to, through any chain of
  // her links: `elsewhere` holds its folder where that is not this one. Another user's link is no way to a file, but a
  // name here, as is anything else.
  struct Destination;
  std::optional<Destination> Follow(const std::string& name, std::error_code& error) const;

  // A new file, where nothing stands yet: otherwise "File exists".
  bool WriteNew(const std::string& name, std::span<const uint8_t> bytes, Sync sync, std::error_code& error) const;
  // A second name of a file, where nothing stands yet.
  bool Link(const std::string& name, const std::string& newName, std::error_code& error) const;
  bool Link(const std::string& name, const HeldFolder& into, const std::string& newName, std::error_code& error) const;
  // Writes beside the file, syncs and renames, so the file is always whole: the old one or the new. The player's own
  // link at the name is written through: the draft is written and renamed where it leads.
  bool Replace(const std::string& name, std::span<const uint8_t> bytes, std::error_code& error) const;
  // The whole of a file in place of the one there, and an addition to its end. Either makes it when it is missing.
  bool Write(const std::string& name, std::span<const uint8_t> bytes, std::error_code& error) const;
  bool Append(const std::string& name, std::span<const uint8_t> bytes, std::error_code& error) const;
  // An empty folder in the way of a rename gives way to it.
  bool Rename(const std::string& from, const std::string& to, std::error_code& error) const;
  // The same, where both may name one file, which a rename leaves as it is: nothing is left under the first name.
  bool MoveOver(const std::string& from, const std::string& to, std::error_code& error) const;
  bool MoveOver(const std::string& from, const HeldFolder& into, const std::string& to, std::error_code& error) const;
  // Makes the folder's names as they are now last through a power cut: what renames put there, and what they took.
  bool SyncNames(std::error_code& error) const;
  // A file, or an empty folder. What is not there is no error.
  bool Remove(const std::string& name, std::error_code& error) const;
  // A file or a folder with everything in it, but never what a link there leads to.
  bool RemoveAll(const std::string& name, std::error_code& error) const;

 private:
  HeldFolder(std::filesystem::path path, Descriptor descriptor);

  static std::filesystem::path RealPath(const HeldFolder& folder);

  bool RenameInto(const std::string& from, const HeldFolder& into, const std::string& to, std::error_code& error) const;
  Descriptor OpenExisting(const std::string& name, int flags, std::error_code& error) const;
  bool Change(const std::string& name, std::span<const uint8_t> bytes, int flags, std::error_code& error) const;
  bool MadeDraft(const std::string& name, bool made) const;
  void GoneDraft(const std::string& name) const;

  std::filesystem::path path_;
  Descriptor descriptor_;
};

struct HeldFolder::Destination {
  std::optional<HeldFolder> elsewhere;
  std::string name;

  const HeldFolder& Folder(const HeldFolder& here) const { return elsewhere ? *elsewhere : here; }
};

// Takes away what kills left below a folder: the drafts of the caller's own files that no write of this run made, and
// nothing else. A draft is a file's name with ".tmp", or with ".tmp." and a number; a person's "notes.tmp" is no
// file of the game's, so it stays.
void ClearDrafts(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& isOwnFile);

}  // namespace kelmo
