#pragma once

#include <cstdlib>
#include <filesystem>

namespace kelmo {

// A fresh folder that is removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "kelmo-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("There is no room for a temporary folder.");
    // Where it really is, as the game takes its folders, so that the names that the game logs are found from it.
    path_ = std::filesystem::canonical(pattern);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kelmo
