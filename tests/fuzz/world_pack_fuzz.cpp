#include "engine/io/log.h"
#include "framework/persistence/data_manager.h"
#include "support/data_folder.h"

using namespace kelmo;

// However an import ends, nothing may be left of it but the world that it reports.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DataFolder folder;
  Log::SetPrintedLevel(Log::Level::Exception);
  try {
    DataManager::RemoveWorld(DataManager::NewWorldFromCompressedData({data, size}));
  } catch (const std::runtime_error&) {
    // Refused.
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    const auto left = entry.path().lexically_relative(folder.Path());
    if (left != "worlds" && left != "cache" && left != "cache/worlds") std::abort();
  }
  return 0;
}
