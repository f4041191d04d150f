/*
 * Reads a small text file into lines, all or nothing: a file that fails a check yields no list,
 * never part of one. The size is checked before memory is taken for the text.
 */
#include "engine/io/lists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/split.h"

namespace kelmo {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// A regular file as it is, not through a link, and its size. Opened without blocking, so that a pipe in its place is
// only looked at.
std::pair<File, size_t> OpenRegular(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  // Asks the open descriptor, not the path, so what is checked is what is read.
  if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    // From here the stream owns the descriptor and closes it; only when fdopen fails does the
    // close below do so.
    if (File file(fdopen(descriptor, "rb"), &std::fclose); file) return {std::move(file), status.st_size};
  }
  if (descriptor >= 0) close(descriptor);
  return {File(nullptr, &std::fclose), 0};
}

}  // namespace

std::optional<std::vector<std::string>> ReadList(const std::filesystem::path& path) {
  constexpr size_t kLongestList = 1 << 20;
  constexpr size_t kLongestLine = 4 << 10;
  const auto [file, size] = OpenRegular(path);
  if (!file) return std::nullopt;
  if (size > kLongestList) {
    Log::Warning("The list {} is over {} bytes long, and is left unread.", LogName(path), kLongestList);
    return std::nullopt;
  }
  std::string text(size, '\0');
  // Read as one item, so a file that has shrunk since gives 0 and no list. An empty file skips
  // this, as it would give 0 too.
  if (size > 0 && std::fread(text.data(), size, 1, file.get()) != 1) return std::nullopt;
  if (text.ends_with('\n')) text.pop_back();
  std::vector<std::string> lines;
  for (const std::string_view line : Split(text, '\n')) {
    if (line.size() > kLongestLine) {
      Log::Warning("The list {} has a line over {} bytes long, and is left unread.", LogName(path), kLongestLine);
      return std::nullopt;
    }
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace kelmo
