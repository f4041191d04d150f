#include "platform/desktop/rehearsal.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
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

// The first bytes of the shared room say how many of the others the work wrote.
[[noreturn]] void RunConfined(const Rehearsal::Work& work, std::span<uint8_t> shared) {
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
    const std::span<uint8_t> room = shared.subspan(sizeof(size_t));
    const size_t written = work(room);
    if (written > room.size()) _exit(EXIT_FAILURE);
    std::memcpy(shared.data(), &written, sizeof written);
  } catch (...) {
    _exit(EXIT_FAILURE);
  }
  _exit(EXIT_SUCCESS);
}

// The copy of the process, which is ended if nobody waits for it any more.
class Understudy {
 public:
  Understudy(const Rehearsal::Work& work, std::span<uint8_t> shared) : id_(fork()) {
    if (id_ == 0) RunConfined(work, shared);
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

Rehearsal::Rehearsal(size_t roomBytes) {
  const size_t bytes = sizeof(size_t) + roomBytes;
  // Pages of the room that the work does not write to are never given memory.
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared != MAP_FAILED) shared_ = {static_cast<uint8_t*>(shared), bytes};
}

Rehearsal::~Rehearsal() {
  if (!shared_.empty()) munmap(shared_.data(), shared_.size());
}

Routine Rehearsal::Run(Work work) {
  written_.reset();
  if (shared_.empty()) co_return;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Understudy understudy(work, shared_);
    while (understudy.IsRunning()) co_await NextFrame();
    if (understudy.Succeeded()) {
      size_t written = 0;
      std::memcpy(&written, shared_.data(), sizeof written);
      if (written <= shared_.size() - sizeof written) written_ = written;
    }
    if (!understudy.GotStuck()) break;
  }
}

std::optional<std::span<const uint8_t>> Rehearsal::Result() const {
  if (!written_) return std::nullopt;
  return shared_.subspan(sizeof(size_t), *written_);
}

}  // namespace kelmo
