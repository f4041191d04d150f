/*
 * Drives the engine from SDL: each turn of the loop drains the waiting events into the engine's
 * input queue, reads the clocks, runs and presents a frame, and sleeps until the next one is due.
 * While the engine is paused the turn skips the frame but still polls, so that a restored window
 * can wake the game. The event handlers only queue input or set flags; the game sees the input
 * when the next frame begins. UserFolders and ShowFatalMessage are static and need no engine.
 */
#include "engine/host/desktop_host.h"

#include <SDL.h>

#include <ctime>
#include <fstream>
#include <random>
#include <thread>

#include "engine/graphics/screen.h"
#include "engine/io/network.h"
#include "engine/scene/scenes.h"

namespace kelmo {
namespace fs = std::filesystem;

namespace {

// Counted in frames, so at 60 a second the checks are 600 / 60 = 10 seconds apart.
constexpr int kFramesBetweenNetworkChecks = 600;

// Several codes may lead to one Key, as both shift keys do. A code that is not listed never
// reaches the game; F11 is missing because HandleKey acts on it directly.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {{SDLK_ESCAPE, Key::Escape},
                                                 {SDLK_AC_BACK, Key::Escape},
                                                 {SDLK_APPLICATION, Key::Menu},
                                                 {SDLK_MENU, Key::Menu},
                                                 {SDLK_LEFT, Key::Left},
                                                 {SDLK_RIGHT, Key::Right},
                                                 {SDLK_UP, Key::Up},
                                                 {SDLK_DOWN, Key::Down},
                                                 {SDLK_SPACE, Key::Space},
                                                 {SDLK_LALT, Key::LeftAlt},
                                                 {SDLK_LSHIFT, Key::Shift},
                                                 {SDLK_LCTRL, Key::LeftControl},
                                                 {SDLK_RSHIFT, Key::Shift},
                                                 {SDLK_c, Key::C},
                                                 {SDLK_h, Key::H},
                                                 {SDLK_q, Key::Q},
                                                 {SDLK_s, Key::S},
                                                 {SDLK_F4, Key::F4},
                                                 {SDLK_F9, Key::F9}};

// Takes only an absolute path: an unset, empty or relative value gives the fallback.
fs::path FolderFrom(const char* variable, const fs::path& fallback) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? value : fallback;
}

// The desktop keeps the name of this folder, which differs by language, in a file of shell assignments.
fs::path PicturesFolder(const fs::path& home) {
  constexpr std::string_view kSetting = "XDG_PICTURES_DIR=\"";
  constexpr std::string_view kHome = "$HOME/";
  std::ifstream settings(FolderFrom("XDG_CONFIG_HOME", home / ".config") / "user-dirs.dirs");
  for (std::string line; std::getline(settings, line);) {
    if (!line.starts_with(kSetting)) continue;
    // The value lies between the quote that ends kSetting and the last quote of the line. For
    // XDG_PICTURES_DIR="$HOME/Bilder" it starts at 18 and the last quote is at 30, which leaves
    // the 12 characters $HOME/Bilder.
    const std::string value = line.substr(kSetting.size(), line.rfind('"') - kSetting.size());
    // Joining an absolute path to `home` yields that path alone, so "$HOME/Bilder" ends up below
    // home while "/data/Photos" stays as it is.
    return home / (value.starts_with(kHome) ? value.substr(kHome.size()) : value);
  }
  return home / "Pictures";
}

// A direct device is touched on the picture itself. A touchpad is indirect and does not make the
// machine a handheld.
bool HasTouchScreen() {
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
  }
  return false;
}

// Counts the time of all the process's threads, but not the time they spend asleep or waiting for
// the display.
double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return 1000.0 * static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e6;
}

// Fills in the calendar part only; ReadClocks adds the rest. At 14:05:30 local time the second of
// the day is (14 * 60 + 5) * 60 + 30 = 50730.
Time::Reading WallClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {.unixSeconds = now, .localSecondOfDay = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec};
}

}  // namespace

DesktopHost::DesktopHost(glm::ivec2 size, bool fullscreen, const Folders& folders)
    : engine_({.screen = {size.x, size.y},
               .window = fullscreen ? Window::Kind::Fullscreen : Window::Kind::Windowed,
               .sound = Mixer::Output::Speakers,
               .folders = folders,
               .seed = std::random_device()(),
               .start = WallClock()}) {
  // The touch devices can be listed only now that the engine's window has started SDL. The answer
  // decides whether the game is given touches or mouse buttons.
  engine_.GetInput().handheld = HasTouchScreen();
  // Sizes that a grown-up's finger must reach follow the display's real dots.
  Screen::Set({.width = size.x, .height = size.y, .dpi = engine_.GetWindow().DisplayDpi()});
  engine_.GetWindow().SetIcon(Image::Load("art/icon.png"));
  // Opened for appending, so that several runs can gather in one file.
  if (const char* file = std::getenv("KELMO_FRAME_TIMES")) frameTimes_.emplace(file, std::ios::app);
}

Folders DesktopHost::UserFolders(std::string_view albumName) {
  // Without a usable HOME, the folders fall back to places below the one that the program was
  // started in.
  const fs::path home = FolderFrom("HOME", fs::current_path());
  return {.data = FolderFrom("XDG_DATA_HOME", home / ".local/share") / "kelmo",
          .cache = FolderFrom("XDG_CACHE_HOME", home / ".cache") / "kelmo",
          .album = PicturesFolder(home) / albumName};
}

// Starts SDL and shuts it down whole, so no DesktopHost may be alive during the call.
void DesktopHost::ShowFatalMessage(const std::string& sentence) {
  // The window reads no request to quit, so a SIGTERM from the desktop must still end the game as it would anywhere.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
  // Without a display the library draws nowhere, as tests ask it to; its message box would then look for a display
  // of its own, and could wait there for a click that never comes.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy")
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Kelmo", sentence.c_str(), nullptr);
  SDL_Quit();
}

void DesktopHost::Run() {
  try {
    RunFrames();
  } catch (...) {
    // Quit runs once on either path. Here it comes before the rethrow, so the caller still learns
    // what went wrong.
    engine_.Quit();
    throw;
  }
  engine_.Quit();
}

void DesktopHost::RunFrames() {
  // An event that sets `closed_` does not cut the turn short: that turn's frame still runs before
  // the condition is looked at again.
  while (!closed_ && !engine_.IsQuitRequested()) {
    for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event);
    // Read during a pause too, so that `lastFrame_` keeps up and the first step after the pause
    // does not span all of it.
    const Time::Reading reading = ReadClocks();
    if (!engine_.IsPaused()) {
      if (Time::FrameCount() % kFramesBetweenNetworkChecks == 0)
        Network::SetReachability(Network::DetectReachability());
      const double start = CpuMilliseconds();
      engine_.RunFrame(reading);
      engine_.GetWindow().Present();
      // The flush after each line keeps what was measured even if the program then dies.
      if (frameTimes_) *frameTimes_ << Scenes::ActiveName() << ' ' << CpuMilliseconds() - start << std::endl;
    }
    WaitForNextFrame();
  }
}

// Call it once a turn, since it moves `lastFrame_`. Durations come from the steady clock, so
// setting the system's time changes the calendar fields but neither `realSeconds` nor `step`.
Time::Reading DesktopHost::ReadClocks() {
  using Span = std::chrono::duration<double>;
  const Clock::time_point now = Clock::now();
  Time::Reading reading = WallClock();
  reading.realSeconds = Span(now - start_).count();
  reading.step = Span(now - std::exchange(lastFrame_, now)).count();
  // The display shows frames evenly however unevenly we wake, so a step that is nearly right is made exact.
  constexpr double kJitter = 0.002;
  // A step within 2 ms of kFrameStep on either side becomes exactly that; a longer one, as after a
  // stall, is passed on as measured.
  if (std::abs(reading.step - Time::kFrameStep) < kJitter) reading.step = Time::kFrameStep;
  return reading;
}

void DesktopHost::WaitForNextFrame() {
  constexpr std::chrono::nanoseconds kFrame(1'000'000'000 / 60);
  // Frames that were missed are not made up for.
  deadline_ = std::max(deadline_ + kFrame, Clock::now() - kFrame / 2);
  // A deadline that has passed does not sleep. After a stall of 100 ms it is set to 8.3 ms ago, so
  // this turn goes straight on and the next is due 8.3 ms from now, not after a burst of late
  // frames.
  std::this_thread::sleep_until(deadline_);
}

void DesktopHost::HandleEvent(const SDL_Event& event) {
  InputQueue& input = engine_.GetInput();
  const Window& window = engine_.GetWindow();
  // Mouse events count from the window's top left in its own units, so dividing by its size gives
  // the share that ToScreen expects: x = 400 in a window 800 wide is 0.5.
  const auto onScreen = [&](int x, int y) { return window.ToScreen(Vector2(x, y) / window.Size()); };

  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine_.SetPaused(true);
      // A minimized window may come back maximized, so either event ends the pause. For a game
      // that is not paused, SetPaused returns at once.
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        engine_.SetPaused(false);
      }
      break;
    case SDL_MOUSEMOTION:
      input.PushMouseMove(onScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The input queue has ids for two buttons only, 0 for left and 1 for right, so others must
      // be stopped here.
      if (const SDL_MouseButtonEvent& click = event.button;
          click.button == SDL_BUTTON_LEFT || click.button == SDL_BUTTON_RIGHT) {
        input.PushMouseButton(click.button == SDL_BUTTON_RIGHT, click.state, onScreen(click.x, click.y));
      }
      break;
    case SDL_MOUSEWHEEL:
      // The precise value keeps fractions of a notch, which smooth wheels and touchpads send.
      input.PushWheel(event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event);
      break;
    default:
      break;
  }
}

void DesktopHost::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  // Fingers on a touchpad have no place on the screen.
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

  // Finds the smallest number that no finger holds: with 0, 1 and 2 down, once 1 lifts the next
  // finger becomes 1. Such small numbers keep clear of the mouse's ids, 1000 and 1001.
  int unusedId = 0;
  while (std::ranges::any_of(fingers_, [&](const auto& known) { return known.second == unusedId; })) ++unusedId;
  // A finger that is already in the map keeps its number, and `unusedId` is then ignored.
  const auto known = fingers_.try_emplace({finger.touchId, finger.fingerId}, unusedId).first;
  const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
  // SDL gives finger positions as shares of the window already, so they skip the division that
  // mouse positions need.
  engine_.GetInput().PushFinger(known->second, phase, engine_.GetWindow().ToScreen({finger.x, finger.y}));
  // Its number is free again only after the Ended event was pushed under it.
  if (phase == TouchPhase::Ended) fingers_.erase(known);
}

void DesktopHost::HandleKey(const SDL_Event& event) {
  const SDL_KeyboardEvent& press = event.key;
  // The system's repeats of a held key are not new presses.
  if (press.repeat) return;
  if (press.keysym.sym == SDLK_F11 && press.state == SDL_PRESSED) engine_.GetWindow().ToggleFullscreen();
  // The codes follow the keyboard's layout, not the place of the key.
  for (const auto& [code, key] : kKeys) {
    if (code == press.keysym.sym) engine_.GetInput().PushKey(key, press.state == SDL_PRESSED);
  }
}

}  // namespace kelmo
