#pragma once

#include "driver/temporary_folder.h"
#include "engine/io/files.h"

namespace kelmo {

// An empty folder that holds the player's files, for tests that need no engine.
struct DataFolder : TemporaryFolder {
  DataFolder() { Folders::SetCurrent(Folders::Under(Path())); }
};

}  // namespace kelmo
