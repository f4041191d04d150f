#include <CLI/CLI.hpp>

#include "app/application.h"
#include "app/command_line.h"
#include "engine/host/desktop_host.h"

int main(int argc, char** argv) {
  using namespace kelmo;

  CLI::App parser("Build worlds out of soft, eyed jellies.", "kelmo");
  bool fullscreen = false;
  parser.add_flag("--fullscreen", fullscreen, "Fill the display; F11 switches");

  return RunProgram(parser, argc, argv, [&](const CommonOptions& options) {
    const Folders folders =
        options.data.empty() ? DesktopHost::UserFolders(Application::kAlbumName) : Folders::Under(options.data);
    try {
      DesktopHost host(options.size, fullscreen, folders);
      const Application application(options.config);
      Application::Start(options.scene);
      host.Run();
    } catch (const UnwritableFolder& error) {
      // First, as the window may be ended by a signal, and a parent who started the game from a terminal still reads
      // why it stopped.
      TellWhyItStops(parser, error);
      DesktopHost::ShowFatalMessage(error.what());
      return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
  });
}
