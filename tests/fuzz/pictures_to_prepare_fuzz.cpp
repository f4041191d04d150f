#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/graphics/pictures_to_prepare.h"
#include "engine/io/files.h"
#include "engine/io/lists.h"
#include "engine/io/log.h"

using namespace kelmo;

// The list as the cache holds it: whatever it names must be a picture among the assets, drawn in a way that the game
// could have drawn it, each once; and it must read again as it is written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pictures_to_prepare_fuzz." + std::to_string(getpid()) + ".txt");
  Log::SetPrintedLevel(Log::Level::Assert);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

  const std::optional<std::vector<std::string>> lines = ReadList(file);
  if (!lines) return 0;
  const std::vector<PictureToPrepare> pictures = ReadPicturesToPrepare(*lines);
  std::set<std::string> paths;
  std::vector<std::string> written;
  for (const PictureToPrepare& picture : pictures) {
    const float texels = picture.options.texelsPerUnit;
    if (Assets::Resolve(picture.path) != picture.path || !Assets::Exists(picture.path) || !(texels >= 0) ||
        !paths.insert(picture.path).second)
      std::abort();
    written.push_back(LineOf(picture));
  }
  if (ReadPicturesToPrepare(written) != pictures) std::abort();
  return 0;
}
