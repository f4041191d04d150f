/*
 * Plays a script of driver commands from a file or standard input and prints each answer that is
 * not empty as a line. The exit code tells whether every command succeeded. The options fill the
 * driver's settings, and any recording is written once the script is over.
 */
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "driver/driver.h"

namespace {

// Answers whether every command succeeded. The script ends where the game does.
bool RunScript(kelmo::Driver& driver, std::istream& script) {
  bool allOk = true;
  // The quit is tested before reading, so no further line is taken from the input once the game
  // has ended.
  for (std::string line; !driver.HasQuit() && std::getline(script, line);) {
    const auto [ok, json] = driver.Execute(line);
    // Flushing each answer lets a program at the other end of a pipe wait for it before sending
    // its next command.
    if (!json.empty()) std::cout << json << std::endl;
    // A failed command does not stop the script; it only makes the final result a failure.
    allOk = allOk && ok;
  }
  return allOk;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelmo;

  CLI::App parser("Plays Kelmo from a script, with no display and no sound card.", "kelmo-drive");
  Driver::Options options;
  std::string recordFile;
  std::string scriptFile;
  std::string logLevel = "warning";
  parser.add_option("--seed", options.seed, "The seed of all chance");
  parser.add_option("--world", options.world, "Start in this world, creating it if need be")->option_text("ID");
  parser.add_flag("--mouse", options.mouse, "Be a desktop: finger 9 is the right button, and any other the left");
  parser.add_option("--dpi", options.dpi, "The screen's dots per inch; 0 when the device cannot tell")
      ->check(CLI::Range(0, 2000));
  parser.add_option("--log", logLevel, "The least line that state reports")
      ->check(CLI::IsMember({"info", "warning"}))
      ->option_text("info|warning");
  parser.add_flag("--skip-pixels", options.skipPixels, "Fill the screen only for shots");
  parser.add_option("--record", recordFile, "Write the sound to this file")->option_text("FILE.wav");
  parser.add_option("SCRIPT", scriptFile, "Commands, one a line; standard input if left out")->check(CLI::ExistingFile);

  return RunProgram(parser, argc, argv, [&](const CommonOptions& common) {
    if (common.data.empty()) throw std::runtime_error("--data is required.");
    // This asks whether the option was given, not what the scene is, so a default scene does not
    // clash with a world.
    if (options.world && parser.count("--scene") > 0) throw std::runtime_error("--world excludes --scene.");
    options.data = common.data;
    options.size = common.size;
    options.config = common.config;
    options.scene = common.scene;
    options.record = !recordFile.empty();
    options.logInfo = logLevel == "info";

    Driver driver(options);
    std::ifstream script(scriptFile);
    const bool allOk = RunScript(driver, scriptFile.empty() ? std::cin : script);
    // The driver holds the samples, so they are saved before it goes out of scope, even if a
    // command failed.
    if (options.record) driver.SaveRecording(recordFile);
    return allOk ? EXIT_SUCCESS : EXIT_FAILURE;
  });
}
