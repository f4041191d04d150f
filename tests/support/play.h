#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "driver/driver.h"
#include "driver/temporary_folder.h"

namespace kelmo {

// A test that plays the game through the driver, on a data folder of its own. The screen is filled only for shots.
class Play : public testing::Test {
 protected:
  // Each closes the game if it is running, and opens it on the same data. Set `options` first for anything else.
  void Launch();
  void OpenScene(std::string scene);
  void OpenWorld(int64_t id = 1);            // Returns when the world has faded in.
  void OpenWorldAtItsStart(int64_t id = 1);  // Returns at the first frame that the world is set up.
  void OpenEmptyStage();                     // The engine with no scene, for tests that make their own objects.

  // Closes the game, which saves.
  void Close() { driver_.reset(); }

  // Runs script commands, parted by newlines or semicolons. One that fails ends the test.
  void Do(std::string_view script);

  Driver& Game() { return *driver_; }
  GameReport State() { return driver_->State(); }
  const std::filesystem::path& Data() const { return data_.Path(); }

  Driver::Options options{.skipPixels = true};

 private:
  void Open(std::string scene, std::optional<int64_t> world);

  TemporaryFolder data_;
  std::optional<Driver> driver_;
};

}  // namespace kelmo
