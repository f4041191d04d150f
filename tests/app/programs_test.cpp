/*
 * Runs the game and its driver as separate processes through a shell, and judges them by exit
 * status and by what they print. The tests go through Run, which leaves its files in the fixture's
 * temporary folder. A test that calls it in a loop stays in that folder, so what one case leaves
 * behind is there for the next unless the test removes it.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "driver/temporary_folder.h"
#include "engine/io/files.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Runs the real programs, which lie beside this one.
class Programs : public testing::Test {
 protected:
  struct Outcome {
    int status;
    std::string out;
    std::string errors;
  };

  // The command runs in a folder of its own, with $BIN set.
  Outcome Run(const std::string& command) const {
    // The variable and the working folder belong to the whole test process and outlast the call,
    // which lets a test read relative paths such as "named" afterwards.
    setenv("BIN", Assets::Root().parent_path().c_str(), 1);
    fs::current_path(folder_.Path());
    // The braces group the command, so that the redirection takes the output of all its parts; the
    // status is that of the last one.
    const int status = std::system(("{ " + command + "; } >out 2>errors").c_str());
    return {WEXITSTATUS(status), std::string(AsText(*ReadFile("out"))), std::string(AsText(*ReadFile("errors")))};
  }

 private:
  TemporaryFolder folder_;
};

TEST_F(Programs, WhatStopsTheGameFromStartingIsSaidInOneLine) {
  const std::string offscreen = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ";
  // The copied program gets an empty assets folder beside it, so its shaders are missing.
  const std::string copy = "mkdir -p copy/assets && cp $BIN/kelmo copy && ";
  for (const auto& [command, words] : std::initializer_list<std::pair<std::string, const char*>>{
           {"$BIN/kelmo --colour red", "--colour"},
           {"$BIN/kelmo --size 720x1280", "landscape"},
           {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=$PWD $BIN/kelmo --data d",
            "no display"},
           {offscreen + "SDL_VIDEO_EGL_DRIVER=/dev/null $BIN/kelmo --data d", "OpenGL ES 3.0 is not available"},
           {offscreen + "$BIN/kelmo --data /proc/none", "cannot be written to"},
           {offscreen + "$BIN/kelmo --data d --config missing.json", "missing.json"},
           {copy + offscreen + "copy/kelmo --data d", ".glsl is missing"},
       }) {
    const auto [status, out, errors] = Run(command);
    EXPECT_EQ(status, 1) << command;
    EXPECT_THAT(errors, HasSubstr(words));
    EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
  }
}

// Run by root, the game is run as another user, whom a folder that is not theirs stops as it stops the player.
TEST_F(Programs, AFolderThatCannotBeWrittenToIsNamedWithTheSystemsReason) {
  // Permission bits do not hold root back, so the cases need a user whom they stop. That user is
  // given d, so that it is the chmod or the link inside it that stops the game.
  const bool root = geteuid() == 0;
  const std::string player = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string theirs = root ? "chown -R 65534 d && " : "";
  struct Case {
    std::string setUp;
    const char* data;
    const char* folder;  // from the folder that the game starts in
    const char* reason;
  };
  const char* const othersLink = "It lies behind a link that another user made";
  for (const Case& each : {
           // The data folder itself, and one that cannot be made in it.
           Case{"mkdir -p locked && chmod 555 locked", "locked", "locked", "Permission denied"},
           Case{"mkdir -p locked && chmod 555 locked", "locked/worlds", "locked/worlds", "Permission denied"},
           // Those in it that keep the worlds and what the child has earned, named where they really are.
           Case{"mkdir -p d/worlds && " + theirs + "chmod 555 d/worlds", "d", "$PWD/d/worlds", "Permission denied"},
           Case{"mkdir -p d/application && " + theirs + "chmod 555 d/application", "d", "$PWD/d/application",
                "Permission denied"},
           Case{"mkdir -p d elsewhere && " + theirs + "chmod 777 elsewhere && ln -s $PWD/elsewhere d/worlds", "d",
                "$PWD/d/worlds", othersLink},
       }) {
    if (!root && each.reason == othersLink) continue;  // Only root can make a link that is not the player's.
    SCOPED_TRACE(each.setUp);
    // The chmod lets the other user into the temporary folder. The game's status is kept in s
    // while echo expands $PWD in the expected name, and becomes the shell's own at the end.
    const auto [status, out, errors] = Run(fmt::format(
        "chmod 755 . && {} && {}env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null $BIN/kelmo --data {}; s=$?; "
        "echo \"{}\" >named; exit $s",
        each.setUp, player, each.data, each.folder));
    const std::string named(AsText(*ReadFile("named")));
    EXPECT_EQ(status, 1);
    EXPECT_THAT(errors, testing::EndsWith(fmt::format("kelmo: The folder {} cannot be written to: {}.\n",
                                                      named.substr(0, named.size() - 1), each.reason)));
    // Everyone may write to the folder behind the link, so a game that followed the link would
    // leave something there.
    EXPECT_FALSE(fs::exists("elsewhere") && !fs::is_empty("elsewhere"));
    // Each case builds its folders anew. Removing d takes away the link but not its target.
    fs::remove_all("locked");
    fs::remove_all("d");
    fs::remove_all("elsewhere");
  }
}

TEST_F(Programs, WithoutASoundDeviceTheGamePlaysOnAndASignalSavesIt) {
  // Waits up to 600 times 0.1 s, a minute, for a saved world, then sends SIGTERM, the default of
  // kill. As wait passes on the game's status, ls runs only if that is 0.
  const auto [status, out, errors] = Run(R"(
      SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=none $BIN/kelmo --data d --size 320x200 --scene Game &
      for i in $(seq 600); do ls d/worlds/*/world.data >/dev/null 2>&1 && break; sleep 0.1; done
      sleep 1; kill $!; wait $! && ls d/worlds/*)");
  EXPECT_EQ(status, 0) << errors;
  EXPECT_THAT(errors, HasSubstr("the game is silent"));
  EXPECT_THAT(out, HasSubstr("screenshot.png"));
}

TEST_F(Programs, TheDriverAnswersEachLineAndGoesOnAfterABadOne) {
  // Nine lines go in and eight answers come out, as the line that is all comment gets none. The
  // last command succeeds, yet the status is 1 after the earlier failures.
  const auto [status, out, errors] = Run(R"(printf '%s\n' '# A comment' 'frames 2  # and another' 'dance' 'frames -1' \
      'tap px:5000,1' 'up 3' 'frames 1 2' 'tap @Nobody' 'find Caption' | $BIN/kelmo-drive --data d --scene EngineTest)");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, R"({"ok":true}
{"ok":false,"error":"there is no command \"dance\""}
{"ok":false,"error":"\"-1\" is not a number from 0 to 10000000"}
{"ok":false,"error":"px:5000,1 is off the screen"}
{"ok":false,"error":"finger 3 is not down"}
{"ok":false,"error":"\"2\" is one argument too many"}
{"ok":false,"error":"there is no Nobody on screen"}
{"ok":true,"at":[[640,622]]}
)");
}

TEST_F(Programs, TheDriverEndsWithTheGame) {
  const auto [status, out, errors] =
      Run("printf '%s\\n' 'wait 2' 'key escape' 'state' | $BIN/kelmo-drive --data d --scene WorldSelect --skip-pixels");
  // Escape ends the game, so the state command gets no answer, and ending this way counts as
  // success.
  EXPECT_EQ(status, 0) << errors;
  EXPECT_EQ(out, "{\"ok\":true}\n{\"ok\":true,\"quit\":true}\n");
}

}  // namespace
}  // namespace kelmo
