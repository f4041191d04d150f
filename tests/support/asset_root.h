#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "driver/temporary_folder.h"
#include "engine/io/files.h"

namespace kelmo {

// Reads the assets from another folder for as long as it lives, then gives back the shipped ones, so that a test
// which brings its own drawings or clips leaves the next test the game's real assets.
class AssetsFrom {
 public:
  explicit AssetsFrom(std::filesystem::path root) : shipped_(Assets::Root()) { Assets::SetRoot(std::move(root)); }
  ~AssetsFrom() { Assets::SetRoot(std::move(shipped_)); }
  AssetsFrom(const AssetsFrom&) = delete;
  AssetsFrom& operator=(const AssetsFrom&) = delete;

 private:
  std::filesystem::path shipped_;
};

// The game's assets seen through links, with some files of their own in place of the shipped ones or beside them.
class ChangedAssets : TemporaryFolder {
 public:
  explicit ChangedAssets(const std::map<std::string, std::string>& files) : shipped_(Assets::Root()) {
    Mirror(shipped_, Path(), files);
    for (const auto& [path, text] : files) std::ofstream(Path() / path) << text;
    Assets::SetRoot(Path());
  }
  ChangedAssets(const ChangedAssets&) = delete;
  ChangedAssets& operator=(const ChangedAssets&) = delete;
  ~ChangedAssets() { Assets::SetRoot(shipped_); }

  using TemporaryFolder::Path;

 private:
  // A folder that holds a changed file is made, and the rest is linked to.
  void Mirror(const std::filesystem::path& from, const std::filesystem::path& to,
              const std::map<std::string, std::string>& files) const {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
      const std::filesystem::path inside = to / entry.path().filename();
      const std::string asset = inside.lexically_relative(Path());
      if (files.contains(asset)) continue;
      const bool holdsAChange =
          std::ranges::any_of(files, [&](const auto& file) { return file.first.starts_with(asset + '/'); });
      if (holdsAChange) {
        std::filesystem::create_directory(inside);
        Mirror(entry.path(), inside, files);
      } else {
        std::filesystem::create_symlink(std::filesystem::canonical(entry.path()), inside);
      }
    }
  }

  std::filesystem::path shipped_;
};

}  // namespace kelmo
