#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelmo {

// The lines of a list that the game keeps for itself, such as a cache, which anyone may have changed. Nothing when
// it is missing, is not a regular file (a link is not followed), is over 1 MB or has a line over 4 KB: the last two
// are warned of, by the file's name.
std::optional<std::vector<std::string>> ReadList(const std::filesystem::path& path);

}  // namespace kelmo
