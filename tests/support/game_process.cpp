/*
 * Runs the game's driver program as a child, with one pipe into its standard input and one from
 * its standard output, and speaks to it a line at a time. Begin sends a command, Answer takes the
 * next line from a buffer that lasts between calls, and Do joins the two and insists on success.
 * Whoever calls Begin must take its answer before the next Do, which would otherwise take that
 * line for its own. Close ends the child by ending its input, and the destructor kills a child
 * that Close has not reaped.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::minutes kLongestCommand{5};

int Milliseconds(Clock::duration duration) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

}  // namespace

GameProcess::GameProcess(const fs::path& data, int world, std::optional<uid_t> user) {
  int commands[2];
  int answers[2];
  std::signal(SIGPIPE, SIG_IGN);  // A game that has ended is told of by the write that fails.
  if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
  const std::string program = fs::read_symlink("/proc/self/exe").replace_filename("kelmo-drive");
  std::vector<std::string> arguments = {program,  "--data",  data,           "--world", std::to_string(world),
                                        "--size", "400x300", "--skip-pixels"};
  // These lists are built before the fork, since allocating in the child could wait forever on a
  // lock that another thread held.
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  // Between fork and exec, only what is safe in a copy of a process with threads.
  id_ = fork();
  if (id_ == 0) {
    // The user goes last: without root's rights the groups could no longer be changed.
    const bool dropped = !user || (setgroups(0, nullptr) == 0 && setgid(*user) == 0 && setuid(*user) == 0);
    // The copies that dup2 makes stay open across exec, while the pipes' own ends close there.
    if (dropped && dup2(commands[0], STDIN_FILENO) >= 0 && dup2(answers[1], STDOUT_FILENO) >= 0)
      execv(pointers[0], pointers.data());
    _exit(127);
  }
  // While this process held the child's ends, a read would never see that the game had ended.
  close(commands[0]);
  close(answers[1]);
  commands_ = commands[1];
  answers_ = answers[0];
  if (id_ <= 0) throw std::runtime_error("kelmo-drive does not start");
}

GameProcess::~GameProcess() {
  if (id_ > 0) {
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }
  if (commands_ >= 0) close(commands_);
  close(answers_);
}

void GameProcess::Begin(std::string_view command) {
  const std::string line = fmt::format("{}\n", command);
  if (write(commands_, line.data(), line.size()) != std::ssize(line)) throw std::runtime_error("the game has ended");
}

std::string GameProcess::Do(std::string_view command) {
  Begin(command);
  const std::optional<std::string> answer = Answer(kLongestCommand);
  if (!answer || !answer->starts_with(R"({"ok":true)"))
    throw std::runtime_error(fmt::format("{}: {}", command, answer.value_or("no answer")));
  return *answer;
}

std::optional<std::string> GameProcess::Answer(std::chrono::milliseconds patience) {
  const Clock::time_point end = Clock::now() + patience;
  for (;;) {
    // One read can bring several lines, so what is left from earlier is used before waiting.
    if (const size_t newline = unread_.find('\n'); newline != std::string::npos) {
      std::string line = unread_.substr(0, newline);
      unread_.erase(0, newline + 1);
      return line;
    }
    pollfd waiting{.fd = answers_, .events = POLLIN, .revents = 0};
    // A negative timeout would make poll wait without end, hence the floor of 0.
    const int ready = poll(&waiting, 1, std::max(Milliseconds(end - Clock::now()), 0));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t read = ::read(answers_, chunk, sizeof chunk);
    if (read <= 0) return std::nullopt;
    unread_.append(chunk, static_cast<size_t>(read));
  }
}

bool GameProcess::Close(std::chrono::milliseconds patience) {
  close(std::exchange(commands_, -1));
  const Clock::time_point end = Clock::now() + patience;
  for (int status = 0; Clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    if (waitpid(id_, &status, WNOHANG) == id_) {
      // The destructor must not signal a number that the system may have given to another process.
      // After a timeout it stays, and the destructor kills the child.
      id_ = -1;
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  return false;
}

}  // namespace kelmo
