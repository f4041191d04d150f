/*
 * Attaches strace to the calling thread, lets the test go on, then interrupts strace and reads the
 * report from a folder of its own. The object has to be made and asked on the thread under test,
 * since both the id and the status used are the current thread's.
 */
#include "support/traced_calls.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace kelmo {
namespace {

bool Watched() {
  std::ifstream status("/proc/thread-self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("TracerPid:")) return std::stol(line.substr(line.find(':') + 1)) != 0;
  }
  return false;
}

}  // namespace

TracedCalls::TracedCalls(const std::vector<std::string>& options) {
  std::vector<std::string> words{"strace", "-o", folder_.Path() / "calls.txt", "-p", std::to_string(gettid())};
  // Goes in after the program's name, ahead of -o and -p.
  words.insert(words.begin() + 1, options.begin(), options.end());
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  if (posix_spawnp(&tracer_, "strace", nullptr, nullptr, arguments.data(), environ) != 0) return;
  // Until it watches, the calls would not be seen.
  for (int wait = 0; wait < 500 && !Watched(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

bool TracedCalls::Watching() const { return tracer_ > 0 && Watched(); }

std::vector<std::string> TracedCalls::Stop() {
  if (tracer_ > 0) {
    kill(tracer_, SIGINT);
    // strace finishes its report before it exits, so the file is read after this wait.
    waitpid(tracer_, nullptr, 0);
    // A second Stop, such as the destructor's, then signals no process and only reads the file.
    tracer_ = 0;
  }
  std::vector<std::string> lines;
  std::ifstream report(folder_.Path() / "calls.txt");
  for (std::string line; std::getline(report, line);) lines.push_back(line);
  return lines;
}

}  // namespace kelmo
