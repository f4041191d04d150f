#pragma once

#include <filesystem>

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

}  // namespace kelmo
