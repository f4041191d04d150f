#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <source_location>
#include <string>

// The engine log. It may be written from any thread; lines go to standard error and to the listeners.
namespace kelmo::Log {

enum class Level { Info, Warning, Error, Assert, Exception };

struct Line {
  Level level;
  std::string message;
  std::string trace;  // The function, file and line that wrote it.
};

void Write(Level level, std::string message, std::source_location where = std::source_location::current());

// A format string that remembers where it was written.
template <class... Args>
struct Format {
  consteval Format(const char* format, std::source_location location = std::source_location::current())
      : text(format), where(location) {}

  fmt::format_string<Args...> text;
  std::source_location where;
};

template <class... Args>
void Info(Format<std::type_identity_t<Args>...> format, Args&&... args) {
  Write(Level::Info, fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

template <class... Args>
void Warning(Format<std::type_identity_t<Args>...> format, Args&&... args) {
  Write(Level::Warning, fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

template <class... Args>
void Error(Format<std::type_identity_t<Args>...> format, Args&&... args) {
  Write(Level::Error, fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

// Runs a callback; an exception that escapes it is logged and ends that callback only.
void Guarded(auto&& callback, std::source_location where = std::source_location::current()) {
  try {
    callback();
  } catch (const std::exception& error) {
    Write(Level::Exception, error.what(), where);
  }
}

// Hears the log for as long as it lives. What a listener writes itself is printed but heard by nobody. A listener of
// the main thread hears the lines of other threads there, in the order they were written, when the main thread next
// writes a line or passes them on.
class Listener {
 public:
  enum class Threads { Main, Any };

  explicit Listener(std::function<void(const Line&)> hear, Threads threads = Threads::Main);
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener();

 private:
  friend struct Telling;

  std::function<void(const Line&)> hear_;
  Threads threads_;
};

// The lines that other threads wrote since, to the listeners of the main thread: the engine does it as every frame
// begins. Only on the main thread.
void PassOnToMainThread();

// Lines below this level are not printed; listeners still hear them. Warning at first.
void SetPrintedLevel(Level level);

}  // namespace kelmo::Log
