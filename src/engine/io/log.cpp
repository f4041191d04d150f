#include "engine/io/log.h"

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kelmo::Log {
namespace {

// However long the main thread takes to come by, the lines of other threads that wait for it stay few.
constexpr size_t kMostWaitingLines = 1000;

struct State {
  std::recursive_mutex mutex;
  std::vector<const Listener*> listeners;
  Level printedLevel = Level::Warning;
  bool telling = false;
  std::deque<Line> forMainThread;  // Written on other threads; the listeners of the main thread have yet to hear them.
};

// Never destroyed: static listeners and late threads may outlive any other static.
State& TheState() {
  static auto* state = new State;
  return *state;
}

const std::thread::id kMainThread = std::this_thread::get_id();
constexpr std::array kLevelNames{"info", "warning", "error", "assert", "exception"};

// One printed line a message, whatever names it holds: a NUL would end it early, a line feed would start another that
// could pass for a message of its own, and other control characters would steer the terminal.
std::string Escaped(std::string message) {
  const auto isControl = [](unsigned char letter) { return letter < 0x20 || letter == 0x7f; };
  if (std::ranges::none_of(message, isControl)) return message;
  std::string escaped;
  for (const char letter : message) {
    if (isControl(static_cast<unsigned char>(letter))) {
      escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(letter));
    } else {
      escaped += letter;
    }
  }
  return escaped;
}

}  // namespace

// Who hears a line: on the main thread every listener, elsewhere those of any thread, and the others later.
struct Telling {
  // By index: a listener may start another.
  static void Tell(const State& state, const Line& line, bool onMainThread, bool heardElsewhere) {
    for (size_t i = 0; i < state.listeners.size(); ++i) {
      const Listener& listener = *state.listeners[i];
      const bool anyThread = listener.threads_ == Listener::Threads::Any;
      if (anyThread ? !heardElsewhere : onMainThread) Guarded([&] { listener.hear_(line); });
    }
  }

  // The lines of other threads, which those listening on any thread heard as they were written.
  static void TellWaiting(State& state) {
    while (!state.forMainThread.empty()) {
      const Line line = std::move(state.forMainThread.front());
      state.forMainThread.pop_front();
      Tell(state, line, true, true);
    }
  }
};

void Write(Level level, std::string message, std::source_location where) {
  const std::string file = std::filesystem::path(where.file_name()).filename();
  const Line line{level, std::move(message), fmt::format("{} ({}:{})", where.function_name(), file, where.line())};

  State& state = TheState();
  const std::scoped_lock lock(state.mutex);
  if (level >= state.printedLevel) {
    const std::string printed = fmt::format("{}: {}\n", kLevelNames[static_cast<size_t>(level)], Escaped(line.message));
    std::fwrite(printed.data(), 1, printed.size(), stderr);
  }
  if (std::exchange(state.telling, true)) return;
  const bool onMainThread = std::this_thread::get_id() == kMainThread;
  if (onMainThread) Telling::TellWaiting(state);
  Telling::Tell(state, line, onMainThread, false);
  if (!onMainThread) {
    if (state.forMainThread.size() == kMostWaitingLines) state.forMainThread.pop_front();
    state.forMainThread.push_back(line);
  }
  state.telling = false;
}

void PassOnToMainThread() {
  if (std::this_thread::get_id() != kMainThread) return;
  State& state = TheState();
  const std::scoped_lock lock(state.mutex);
  if (std::exchange(state.telling, true)) return;
  Telling::TellWaiting(state);
  state.telling = false;
}

Listener::Listener(std::function<void(const Line&)> hear, Threads threads) : hear_(std::move(hear)), threads_(threads) {
  const std::scoped_lock lock(TheState().mutex);
  TheState().listeners.push_back(this);
}

Listener::~Listener() {
  const std::scoped_lock lock(TheState().mutex);
  std::erase(TheState().listeners, this);
}

void SetPrintedLevel(Level level) {
  const std::scoped_lock lock(TheState().mutex);
  TheState().printedLevel = level;
}

}  // namespace kelmo::Log
