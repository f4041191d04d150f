/*
 * Offers the baker's three commands: baking one model, drawing a sheet of models and drawing a
 * sheet of poses. Run picks the command by name and number of arguments, and leaves the work to
 * Bake, DrawModelSheet and DrawPoseSheet. Errors travel up as exceptions to main, which prints
 * them and returns 1.
 */
#include <fmt/format.h>

#include "bake.h"
#include "contact_sheet.h"
#include "engine/io/files.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using Arguments = std::span<const std::string>;

constexpr std::string_view kUsage =
    R"(Usage: kelmo-model-baker bake MODEL.svg OUTPUT-STEM
       kelmo-model-baker sheet OUTPUT.png FOLDER-OR-SVG...
       kelmo-model-baker poses OUTPUT.png MODEL.svg CLIPS.txt [CLIP...])";

std::vector<fs::path> FindDrawings(Arguments places) {
  std::vector<fs::path> files;
  for (const std::string& place : places) {
    if (!fs::is_directory(place)) {
      // Whatever is not a folder is taken as a drawing, whatever its extension.
      files.emplace_back(place);
      continue;
    }
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(place)) {
      if (file.path().extension() == ".svg") files.push_back(file.path());
    }
  }
  // Folders are listed in no fixed order; sorting gives the sheet the same order on each run.
  std::ranges::sort(files);
  return files;
}

Picture DrawPoses(const std::string& modelPath, const std::string& clipsPath, Arguments wanted) {
  const auto text = ReadFile(clipsPath);
  if (!text) throw std::runtime_error(clipsPath + " cannot be read.");
  const ClipFile file(TextTable(AsText(*text), clipsPath));
  // These point into file, which therefore has to live until the sheet is drawn.
  std::vector<const AnimationClip*> clips;
  for (const AnimationClip& clip : file.Clips()) {
    // No names means all clips. The strips follow the order of the file, not that of the names.
    if (wanted.empty() || std::ranges::find(wanted, clip.name) != wanted.end()) clips.push_back(&clip);
  }
  return DrawPoseSheet(SvgModel::Read(modelPath), clips);
}

void Run(Arguments arguments) {
  const std::string_view command = arguments.empty() ? std::string_view() : arguments[0];
  // The sizes count the command itself, so 3 means two operands.
  if (command == "bake" && arguments.size() == 3) {
    Bake(SvgModel::Read(arguments[1]), arguments[2]);
  } else if (command == "sheet" && arguments.size() >= 3) {
    DrawModelSheet(FindDrawings(arguments.subspan(2))).WritePng(arguments[1]);
  } else if (command == "poses" && arguments.size() >= 4) {
    DrawPoses(arguments[2], arguments[3], arguments.subspan(4)).WritePng(arguments[1]);
  } else {
    throw std::runtime_error(std::string(kUsage));
  }
}

}  // namespace
}  // namespace kelmo

int main(int argc, char** argv) {
  try {
    // The temporary vector lives until Run returns, which keeps the span over it valid.
    kelmo::Run(std::vector<std::string>(argv + 1, argv + argc));
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
