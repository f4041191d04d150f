/*
 * Flattens a directory tree into a byte stream and rebuilds it. Each directory is stored as a
 * count of subdirectories, each a name followed by its own contents, and then a count of files,
 * each a name, a length and its bytes. Packing and unpacking must walk in this same order, since
 * no marker in the stream tells a directory from a file. Unpacking checks depth, names, lengths
 * and the number of entries as it reads, so what came before a bad entry is already on disk when
 * it throws.
 */
#include "framework/persistence/world_pack.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace kelmo::WorldPack {
namespace {

namespace fs = std::filesystem;

// A real world is three directories deep, and has at most two files for each of its 1,024 sections.
constexpr int kMaxDepth = 8;
constexpr int kMaxEntries = 8192;

// A symlink is judged by its own status, not its target's, so it is neither followed nor packed.
std::vector<fs::path> EntriesToPack(const fs::path& directory, fs::file_type type) {
  std::vector<fs::path> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    if (entry.symlink_status().type() == type && !entry.path().native().ends_with(".meta"))
      entries.push_back(entry.path());
  // The iteration order of a directory is unspecified; sorting gives the same tree the same bytes.
  std::ranges::sort(entries);
  return entries;
}

// One instance serves a whole pack, so the entry count runs across all its directories.
class Unpacker {
 public:
  explicit Unpacker(ByteReader& reader) : reader_(reader) {}

  void UnpackDirectory(const fs::path& directory, int depth) {
    // The top directory has depth 0, so a folder at depth 8 is accepted, and one at depth 9 throws
    // before it is made.
    if (depth > kMaxDepth) throw DamagedData("the pack is nested too deeply");
    if (std::error_code error; !MakeFolders(directory, error))
      throw std::runtime_error(fmt::format("Failed to write {}: {}", LogName(directory), error.message()));
    // A negative count acts as zero, and a huge one is stopped by the entry limit in ReadName.
    for (int left = reader_.ReadInt32(); left > 0; --left) UnpackDirectory(directory / ReadName(), depth + 1);
    for (int left = reader_.ReadInt32(); left > 0; --left) UnpackFile(directory / ReadName());
  }

 private:
  void UnpackFile(const fs::path& path) {
    const int length = reader_.ReadInt32();
    // Must come before the cast, which would turn -1 into an enormous size.
    if (length < 0) throw DamagedData("a file in the pack has a negative length");
    std::error_code error;
    if (!WriteFile(path, reader_.ReadBytes(static_cast<std::size_t>(length)), error))
      throw std::runtime_error(fmt::format("Failed to write {}: {}", LogName(path), error.message()));
  }

  // A NUL would end the name early for the system, and so could hide "..".
  std::string ReadName() {
    // The explicit length keeps the NUL in the set; without it the view would end before it.
    constexpr std::string_view kForbidden("/\\\0", 3);
    if (++entries_ > kMaxEntries) throw DamagedData("the pack has too many entries");
    std::string name = reader_.ReadString();
    if (name.empty() || name == "." || name == ".." || name.find_first_of(kForbidden) != std::string::npos)
      throw DamagedData("a name in the pack is not a plain file name");
    return name;
  }

  ByteReader& reader_;
  int entries_ = 0;
};

}  // namespace

void RecursivelyPackFiles(const fs::path& directory, ByteWriter& writer) {
  const std::vector<fs::path> directories = EntriesToPack(directory, fs::file_type::directory);
  writer.WriteCount(directories.size());
  for (const fs::path& child : directories) {
    Log::Info("writing directory {}", child.filename().native());
    writer.WriteString(child.filename().native());
    RecursivelyPackFiles(child, writer);
  }

  const std::vector<fs::path> files = EntriesToPack(directory, fs::file_type::regular);
  writer.WriteCount(files.size());
  for (const fs::path& file : files) {
    // The length written below is that of the bytes read here, so the two agree even if the file
    // changes size meanwhile.
    const std::optional<Bytes> content = ReadFile(file);
    if (!content) throw std::runtime_error("Failed to read " + LogName(file));
    Log::Info("writing file {} length {} length2 {}", file.filename().native(), fs::file_size(file), content->size());
    writer.WriteString(file.filename().native());
    writer.WriteCount(content->size());
    writer.WriteBytes(*content);
  }
}

void RecursivelyUnpackFiles(const fs::path& directory, ByteReader& reader) {
  Unpacker(reader).UnpackDirectory(directory, 0);
}

}  // namespace kelmo::WorldPack
