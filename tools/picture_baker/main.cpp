#include <fmt/format.h>

#include "engine/pictures/baked_picture.h"

namespace kelmo {
namespace {

constexpr std::string_view kUsage = "Usage: kelmo-picture-baker PICTURE.png OUTPUT.levels";

// Decoded by the game's own decoder, so that the sizes are those that the game would make of the picture itself.
void Run(std::span<char*> arguments) {
  if (arguments.size() != 2) throw std::runtime_error(std::string(kUsage));
  const std::optional<Bytes> file = ReadFile(arguments[0]);
  std::optional<Image> picture = file ? Image::Decode(*file) : std::nullopt;
  if (!picture) throw std::runtime_error(fmt::format("{} is not a picture that the game can read.", arguments[0]));
  if (!ReplaceFile(arguments[1], BakedPicture::Bake(*std::move(picture)))) {
    throw std::runtime_error(fmt::format("{} cannot be written.", arguments[1]));
  }
}

}  // namespace
}  // namespace kelmo

int main(int argc, char** argv) {
  try {
    kelmo::Run(std::span(argv + 1, argv + argc));
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
