/*
 * Reads the options, plays the game for the asked time and prints a summary. A failure is thrown
 * from within the play, so the summary and the success code come only after a run that passed.
 */
#include <CLI/CLI.hpp>

#include <fstream>

#include "app/command_line.h"
#include "driver/temporary_folder.h"
#include "toddler/toddler.h"

using namespace kelmo;

int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  CLI::App parser("Plays Kelmo as a toddler would. Fails at a crash, a hang, an error or a stuck mode.",
                  "kelmo-toddler");
  Driver::Options options{.skipPixels = true};
  float minutes = 10;
  std::string traceFile;
  parser.add_option("--seed", options.seed, "The seed of the player and of the game");
  parser.add_flag("--mouse", options.mouse, "Play with a mouse on a desktop");
  parser.add_option("--minutes", minutes, "How long to play, in game time");
  parser.add_option("--trace", traceFile, "Write what is played as a script for kelmo-drive")->option_text("FILE");

  return RunProgram(parser, argc, argv, [&](const CommonOptions& common) {
    // Made before the hands and so removed after them, once the game has closed. It holds the data
    // only when no folder was given.
    const TemporaryFolder folder;
    options.data = common.data.empty() ? folder.Path() : common.data;
    options.size = common.size;
    options.config = common.config;
    options.scene = common.scene;
    // Without --trace no file opens, and what is written to the stream is dropped.
    std::ofstream trace(traceFile);
    Hands hands(options, trace);
    // Game time, counted in frames: 10 minutes are 600 seconds however fast the machine runs.
    Toddler(hands, options.seed).Play(minutes * 60);
    fmt::print("seed {}: {:.0f} s played\n{}", options.seed, hands.SecondsPlayed(), hands.Summary());
    return EXIT_SUCCESS;
  });
}
