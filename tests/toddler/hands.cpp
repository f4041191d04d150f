/*
 * Passes commands to the driver and, after each, takes in the game's new state for the summary and
 * for signs of damage. Errors in the log are noted by the listener while the game runs and thrown
 * by Observe once the command is over. A game that asks to quit is started again, and that comes
 * back through Do for its first frame.
 */
#include "toddler/hands.h"

#include <unistd.h>

#include <sstream>

#include "engine/io/files.h"

namespace kelmo {
namespace {

// Real seconds for one command, generous enough for the sanitizers on a busy machine.
constexpr unsigned kPatience = 240;

}  // namespace

Hands::Hands(Driver::Options options, std::ostream& trace)
    : options_(std::move(options)), trace_(trace), listener_([this](const Log::Line& line) {
        if (line.level == Log::Level::Warning) ++warnings_[line.message];
        if (line.level >= Log::Level::Error && error_.empty()) error_ = line.message + " at " + line.trace;
      }) {
  Log::SetPrintedLevel(Log::Level::Error);
  // Comes after the listener, so that errors while the game starts are noted too.
  driver_.emplace(options_);
}

bool Hands::Do(const std::string& command) {
  std::string verb;
  int finger = 0;
  // A command with no number second, such as "key escape", leaves the finger at 0.
  std::istringstream(command) >> verb >> finger;
  if ((verb == "tap" || verb == "drag") && IsDown(0)) Do("up 0");

  // Flushed before the command runs, so that a trace cut off by a crash or a hang ends with its
  // cause.
  trace_ << command << std::endl;
  // Replaces the last command's alarm, so each has its own 240 seconds until SIGALRM ends the
  // process.
  alarm(kPatience);
  const bool done = driver_->Execute(command).ok;
  if (done && verb == "down") fingers_.insert(finger);
  if (done && verb == "up") fingers_.erase(finger);
  Observe();
  if (driver_->GetEngine().IsQuitRequested()) Restart();
  return done;
}

void Hands::LetGo() {
  while (!fingers_.empty()) Do("up {}", *fingers_.begin());
}

void Hands::Restart() {
  trace_ << "# The game is closed, and started again on the same data." << std::endl;
  driver_.emplace(options_);
  fingers_.clear();
  // Observe counts on from the state kept here: an old frame of 5000 against a new one of 1 would
  // add -4999.
  state_ = {};
  ++framesIn_["restarts"];
  Do("frames 1");
}

void Hands::Observe() {
  const int before = state_.frame;
  state_ = driver_->State();
  const int frames = state_.frame - before;
  frames_ += frames;
  unasked_.insert(state_.sounds.begin(), state_.sounds.end());
  sounds_.insert(state_.sounds.begin(), state_.sounds.end());

  // All the command's frames go to the place where it ended: a cover before the gate, then the
  // mode, then the scene.
  framesIn_[state_.cover.value_or(state_.gate ? "gate" : state_.mode.value_or(state_.scene))] += frames;
  if (state_.realm == 2) framesIn_["indoors"] += frames;
  for (const auto& [id, x, y, state] : state_.characters) {
    framesIn_["character " + state] += frames;
    // One check covers both, since a sum with an infinity or a NaN in it is never finite.
    if (!std::isfinite(x + y)) Fail("A character is nowhere.");
  }
  if (state_.camera && !std::isfinite(state_.camera->x + state_.camera->y)) Fail("The camera is nowhere.");
  if (!error_.empty()) Fail(error_);
}

std::string Hands::Summary() const {
  std::string text;
  for (const auto& [place, frames] : framesIn_) text += fmt::format("{:8} {}\n", frames, place);
  text += fmt::format("{:8} different sounds\n", sounds_.size());
  for (const auto& [warning, count] : warnings_) text += fmt::format("{:8} warning: {}\n", count, warning);
  return text;
}

void Hands::Fail(std::string_view reason) {
  const std::string picture = fmt::format("toddler-{}.png", options_.seed);
  const bool saved = ReplaceFile(picture, driver_->Shot().EncodePng());
  throw std::runtime_error(fmt::format("seed {}, after {:.1f} s, in {} {}: {} {}", options_.seed, SecondsPlayed(),
                                       state_.scene, state_.mode.value_or(""), reason, saved ? picture : ""));
}

}  // namespace kelmo
