/*
 * Picks one of three bakers by the first word and the number of words after it. Anything that does
 * not match is thrown as the usage text, so a wrong call and a failed bake leave by the same way:
 * main prints the message to stderr and returns a failure.
 */
#include <fmt/format.h>

#include "bake.h"
#include "engine/io/files.h"

namespace {

constexpr std::string_view kUsage = R"(Usage:
  kelmo-sound-baker effects RECIPES.txt FOLDER
  kelmo-sound-baker music ARRANGEMENTS.txt SCORE.mid FOLDER
  kelmo-sound-baker sheet OUT.png SOUND_OR_FOLDER...)";

kelmo::TextTable ReadTable(const std::filesystem::path& file) {
  const auto bytes = kelmo::ReadFile(file);
  if (!bytes) throw std::runtime_error(file.native() + " cannot be read.");
  return {kelmo::AsText(*bytes), file};
}

void Run(const std::vector<std::filesystem::path>& words) {
  const std::string command = words.empty() ? "" : words[0];
  if (command == "effects" && words.size() == 3) return kelmo::BakeEffects(ReadTable(words[1]), words[2]);
  if (command == "music" && words.size() == 4) return kelmo::BakeMusic(ReadTable(words[1]), words[2], words[3]);
  // At least one sound or folder has to follow the picture's name.
  if (command == "sheet" && words.size() > 2) return kelmo::DrawContactSheet(std::span(words).subspan(2), words[1]);
  throw std::runtime_error(std::string(kUsage));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run({argv + 1, argv + argc});
  } catch (const std::exception& error) {
    std::fputs(fmt::format("{}\n", error.what()).c_str(), stderr);
    return EXIT_FAILURE;
  }
}
