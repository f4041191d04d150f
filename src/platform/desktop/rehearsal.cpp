#include "platform/desktop/rehearsal.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace kelmo {
namespace {

constexpr rlim_t kMostBytes = 192 << 20;
constexpr rlim_t kMostProcessorSeconds = 3;
constexpr unsigned kMostSeconds = 10;
constexpr int kAttempts = 3;

rlim_t DataBytesInUse() {
  constexpr int kDataColumn = 6;
  std::ifstream sizes("/proc/self/statm");
  rlim_t pages = 0;
  for (int column = 0; column < kDataColumn; ++column) sizes >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

[[noreturn]] void RunConfined(const std::function<void()>& work) {
  const auto limit = [](auto resource, rlim_t most) {
    const rlimit both{most, most};
    setrlimit(resource, &both);
  };
  limit(RLIMIT_DATA, DataBytesInUse() + kMostBytes);
  limit(RLIMIT_CPU, kMostProcessorSeconds);
  alarm(kMostSeconds);
  prctl(PR_SET_DUMPABLE, 0);
  // Its last words are not the game's, and it must not keep the lock on the data folder.
  closefrom(0);
  try {
    work();
  } catch (...) {
    _exit(EXIT_FAILURE);
  }
  _exit(EXIT_SUCCESS);
}

// The copy of the process, which is ended if nobody waits for it any more.
class Understudy {
 public:
  explicit Understudy(const std::function<void()>& work) : id_(fork()) {
    if (id_ == 0) RunConfined(work);
  }
  Understudy(const Understudy&) = delete;
  Understudy& operator=(const Understudy&) = delete;
  ~Understudy() {
    if (!IsRunning()) return;
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }

  bool IsRunning() {
    if (id_ > 0 && waitpid(id_, &status_, WNOHANG) != 0) id_ = -1;
    return id_ > 0;
  }
  bool Succeeded() const { return status_ == 0; }

  // It was waiting for a lock that another thread held at the moment of copying, which is no fault of the work.
  bool GotStuck() const { return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGALRM; }

 private:
  pid_t id_;
  int status_ = -1;
};

}  // namespace

Routine Rehearse(std::function<void()> work, bool& wentWell) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Understudy understudy(work);
    while (understudy.IsRunning()) co_await NextFrame();
    wentWell = understudy.Succeeded();
    if (!understudy.GotStuck()) break;
  }
}

}  // namespace kelmo
