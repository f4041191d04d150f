/*
 * Plays the game from a script: hands touches, mouse moves and keys to the engine and runs it one
 * frame at a time on clocks of its own. Input calls put events in the queue, and the game gets to
 * see them when a frame is run, so Tap, Drag and PressKeys run frames in between. fingers_
 * remembers where each pressed finger is, from Down through Move to Up. Places given as text
 * become screen points with y going up. Fail throws std::runtime_error for what a script got
 * wrong.
 */
#include "driver/driver.h"

#include <charconv>
#include <ctime>

#include "engine/graphics/mesh_renderer.h"
#include "engine/io/network.h"
#include "engine/pictures/picture_work.h"
#include "engine/scene/scenes.h"
#include "framework/lifecycle/root.h"

namespace kelmo {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kHoldFrames = 3;
constexpr int kFingers = 10;

// Clocks in pictures always show the same time.
constexpr int kTenPastTen = (10 * 60 + 10) * 60;

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

bool IsOnScreen(Vector2 point) {
  return Rect{0, 0, Screen::Size().x + 1e-3f, Screen::Size().y + 1e-3f}.Contains(point);
}

const Camera* CameraShowing(Layer layer) {
  const Camera* showing = nullptr;
  Scenes::All().ForEachInChildren<Camera>([&](const Camera& camera) {
    if (!showing && camera.IsActiveAndEnabled() && !camera.target && (camera.layerMask & MaskOf(layer))) {
      showing = &camera;
    }
  });
  return showing;
}

Vector2 ParsePair(std::string_view text) {
  Vector2 pair;
  const char* const end = text.data() + text.size();
  const auto x = std::from_chars(text.data(), end, pair.x);
  // Both numbers have to use up their part of the text: "3,4" is a pair, "3, 4" and "3,4x" are
  // not, as from_chars skips no blanks.
  if (x.ec == std::errc() && x.ptr != end && *x.ptr == ',') {
    if (const auto y = std::from_chars(x.ptr + 1, end, pair.y); y.ec == std::errc() && y.ptr == end) return pair;
  }
  Fail("\"{}\" is not a pair of numbers", text);
}

Vector2 NamedPoint(std::string_view text) {
  // "Door/2" is the second Door in reading order, and without a slash it is the first.
  const size_t slash = text.find('/');
  size_t number = 1;
  if (slash != std::string_view::npos) std::from_chars(text.data() + slash + 1, text.data() + text.size(), number);
  const std::vector<Vector2> found = Driver::Find(text.substr(0, slash));
  if (number < 1 || number > found.size()) Fail("there is no {} on screen", text);
  return found[number - 1];
}

Vector2 WorldPoint(Vector2 point) {
  if (!Camera::Main()) Fail("this scene shows no world");
  return Camera::Main()->WorldToScreen({point, 0});
}

Vector2 ParsePoint(std::string_view text) {
  if (text.starts_with('@')) return NamedPoint(text.substr(1));
  // Without a colon, npos + 1 wraps round to 0, so kind is empty and the text is refused at the
  // end.
  const std::string_view kind = text.substr(0, text.find(':') + 1);
  const std::string_view numbers = text.substr(kind.size());
  // Pixels count down from the top: 100,20 on a screen 720 high is the point (100, 700).
  if (kind == "px:") return Vector2(0, Screen::Height()) + ParsePair(numbers) * Vector2(1, -1);
  if (kind == "cell:") return WorldPoint(ParsePair(numbers) + 0.5f);
  if (kind == "world:") return WorldPoint(ParsePair(numbers));
  Fail("\"{}\" is not a point", text);
}

void SortIntoReadingOrder(std::vector<Vector2>& points) {
  // Things in one row seldom lie on exactly one line.
  const float rowHeight = Screen::Size().y / 30;
  std::ranges::stable_sort(points, std::greater(), [](Vector2 point) { return point.y; });
  for (auto row = points.begin(); row != points.end();) {
    // A row is measured from its highest point, which the first sort put in front. On a screen 720
    // high a row spans 24: points at 500, 490 and 470 make two rows, as 470 is 30 below 500.
    const auto next = std::find_if(row, points.end(), [&](Vector2 point) { return row->y - point.y > rowHeight; });
    std::ranges::stable_sort(row, next, {}, [](Vector2 point) { return point.x; });
    row = next;
  }
}

}  // namespace

Driver::Driver(const Options& options)
    : options_(options),
      clocks_{.step = 1.0 / kFramesPerSecond, .unixSeconds = std::time(nullptr), .localSecondOfDay = kTenPastTen},
      startSeconds_(clocks_.unixSeconds),
      observer_(options.logInfo),
      engine_(
          {.screen = {.width = options.size.x, .height = options.size.y, .dpi = options.dpi, .notch = options.notch},
           .folders = Folders::Under(options.data),
           .seed = options.seed,
           .start = clocks_}),
      application_(options.config) {
  engine_.GetInput().handheld = options.handheld && !options.mouse;
  Network::SetReachability(Network::Reachability::None);
  if (options.world) {
    GameObserver::ChooseWorld(*options.world);
    Application::Start("Game");
  } else if (!options.scene.empty()) {
    Application::Start(options.scene);
  }
}

Driver::~Driver() {
  Log::Guarded([this] { engine_.Quit(); });
}

void Driver::Frame(Engine::Drawing drawing) {
  const int frame = Time::FrameCount() + 1;
  // The clocks are worked out from the frame number, so no rounding adds up. At frame 90, 1.5 real
  // seconds have passed, and the whole-second clocks stand at 1 past their start.
  clocks_.realSeconds = static_cast<double>(frame) / kFramesPerSecond;
  clocks_.unixSeconds = startSeconds_ + frame / kFramesPerSecond;
  clocks_.localSecondOfDay = kTenPastTen + frame / kFramesPerSecond;
  // Pictures are still decoded beside the game, but each is in by the frame after it was handed over, as on a fast
  // machine: so that the same script gives the same pictures.
  PictureWork::WaitUntilIdle();
  engine_.RunFrame(clocks_, drawing);
  // As on a screen, the frame is handed over: left alone, the software renderer would gather frame after frame of
  // draws into one, and hold them all.
  engine_.GetWindow().Present();
  if (options_.record) std::ranges::copy(engine_.GetMixer().LastMixed(), std::back_inserter(recording_));
}

void Driver::Frames(int count) {
  for (int i = 0; i < count && !HasQuit(); ++i)
    Frame(options_.skipPixels ? Engine::Drawing::WithoutPixels : Engine::Drawing::Full);
}

void Driver::Until(std::string_view scene) {
  constexpr int kPatience = 30 * kFramesPerSecond;
  const auto isSetUp = [&] {
    return Scenes::ActiveName() == scene && (!Root::Current() || Root::Current()->IsGameSetup());
  };
  // Gives up after 1800 frames, 30 seconds of game time. If the game quits, the wait ends without
  // an error.
  for (int waited = 0; !isSetUp() && !HasQuit(); ++waited) {
    if (waited == kPatience) Fail("the scene is still {}", Scenes::ActiveName());
    Frames(1);
  }
}

Vector2& Driver::Held(int finger) {
  // The check comes first because operator[] would quietly add a finger that is not there.
  if (!fingers_.contains(finger)) Fail("finger {} is not down", finger);
  return fingers_[finger];
}

// With a mouse, finger 9 is one button and the others the other; a move carries no finger, and a
// phase other than Began or Moved counts as a release.
void Driver::Push(int finger, TouchPhase phase, Vector2 point) {
  InputQueue& input = engine_.GetInput();
  if (!options_.mouse)
    input.PushFinger(finger, phase, point);
  else if (phase == TouchPhase::Moved)
    input.PushMouseMove(point);
  else
    input.PushMouseButton(finger == kFingers - 1, phase == TouchPhase::Began, point);
}

void Driver::Down(int finger, Vector2 point) {
  if (finger < 0 || finger >= kFingers) Fail("there is no finger {}", finger);
  if (!fingers_.emplace(finger, point).second) Fail("finger {} is already down", finger);
  Push(finger, TouchPhase::Began, point);
}

void Driver::Move(int finger, Vector2 point, int frames) {
  // frames has to be at least 1, or the finger's place would change without the game being told.
  const Vector2 from = std::exchange(Held(finger), point);
  for (int frame = 1; frame <= frames; ++frame) {
    const float progress = static_cast<float>(frame) / static_cast<float>(frames);
    // Four frames from 0 to 100 give 25, 50, 75 and 100; the last step takes the point itself,
    // free of rounding.
    Push(finger, TouchPhase::Moved, frame == frames ? point : Lerp(from, point, progress));
    Frames(1);
  }
}

void Driver::Up(int finger) {
  Push(finger, TouchPhase::Ended, Held(finger));
  fingers_.erase(finger);
}

void Driver::Tap(Vector2 point) {
  Down(0, point);
  Frames(kHoldFrames);
  Up(0);
  Frames(1);
}

void Driver::Drag(Vector2 from, Vector2 to, int frames) {
  Down(0, from);
  Frames(kHoldFrames);
  Move(0, to, frames);
  Frames(kHoldFrames);
  Up(0);
  Frames(1);
}

void Driver::PressKeys(std::span<const Key> keys) {
  // First all the keys go down, then all go up, with a frame after each, so the keys are held
  // together.
  for (const bool down : {true, false}) {
    for (const Key key : keys) engine_.GetInput().PushKey(key, down);
    Frames(1);
  }
}

void Driver::SetPaused(bool paused) { engine_.SetPaused(paused); }

Image Driver::Shot() {
  // Draws in full even when skipPixels is set, and moves the game on by one frame.
  Frame(Engine::Drawing::Full);
  return engine_.ReadScreen();
}

Vector2 Driver::Point(std::string_view text) {
  const Vector2 point = ParsePoint(text);
  if (!IsOnScreen(point)) Fail("{} is off the screen", text);
  return point;
}

std::vector<Vector2> Driver::Find(std::string_view name) {
  std::vector<Vector2> found;
  Scenes::All().Walk([&](const SceneObject& object) {
    const Camera* camera = object.IsActive() && object.Name() == name ? CameraShowing(object.GetLayer()) : nullptr;
    if (!camera) return;
    const Bounds bounds = TotalBounds(object);
    // Something without a size is looked for at its position.
    const Vector2 point = camera->WorldToScreen(bounds.Size() == Vector3() ? object.Position() : bounds.Center());
    if (IsOnScreen(point)) found.push_back(point);
  });
  SortIntoReadingOrder(found);
  return found;
}

void Driver::SaveRecording(const std::filesystem::path& file) const {
  Bytes wave;
  const auto text = [&](std::string_view letters) { wave.insert(wave.end(), letters.begin(), letters.end()); };
  const auto number = [&](size_t value, int bytes) {
    // Lowest byte first: 300 in two bytes is 44, 1.
    for (int i = 0; i < bytes; ++i) wave.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  constexpr size_t kChannels = 2;
  constexpr size_t kSampleBytes = kChannels * sizeof(int16_t);
  const size_t dataBytes = recording_.size() * sizeof(int16_t);

  text("RIFF");
  // The size counts what follows this field: 36 bytes of header and then the samples.
  number(36 + dataBytes, 4);
  text("WAVEfmt ");
  number(16, 4);
  number(1, 2);  // Plain samples.
  number(kChannels, 2);
  number(Mixer::kFrequency, 4);
  number(Mixer::kFrequency * kSampleBytes, 4);
  number(kSampleBytes, 2);
  number(16, 2);
  text("data");
  number(dataBytes, 4);
  for (const int16_t value : recording_) number(static_cast<uint16_t>(value), 2);
  if (!ReplaceFile(file, wave)) Fail("{} cannot be written.", file.native());
}

}  // namespace kelmo
