#include <cstdlib>

#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/io/split.h"

using namespace kelmo;

// The list of ways of drawing that a loading scene has built: each way that it takes must name a shader among the
// assets, and read again as it is written.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Log::SetPrintedLevel(Log::Level::Assert);
  for (const std::string_view line : Split(AsText({data, size}), '\n')) {
    const std::optional<Renderer::WrittenWay> way = Renderer::ReadWay(line);
    if (!way) continue;
    const std::string file = "shaders/" + way->shader + ".glsl";
    if (Assets::Resolve(file) != file || !Assets::Exists(file) || Renderer::ReadWay(Renderer::LineOf(*way)) != way)
      std::abort();
  }
  return 0;
}
