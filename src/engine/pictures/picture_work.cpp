#include "engine/pictures/picture_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/io/log.h"
#include "engine/scene/time.h"

namespace kelmo::PictureWork {
namespace {

// Until GL has said otherwise: what every GPU that runs OpenGL ES 3.0 holds.
constexpr int kLeastTextureSide = 2048;
std::atomic<int> largestTextureSide = kLeastTextureSide;

// One thread for every road, so that pictures never crowd out the game's own threads, and the jobs in the order they
// were handed over. It ends before the program does: a job that is still waiting then is dropped, unless it is one
// that is finished at the end.
class Worker {
 public:
  Worker() : thread_([this] { Serve(); }) {}
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  ~Worker() { Stop(); }

  void Hand(std::shared_ptr<Detail::Job> job) {
    {
      const std::scoped_lock lock(mutex_);
      if (!stopping_) {
        waiting_.push_back(std::move(job));
        woken_.notify_all();
        return;
      }
    }
    // Nothing runs once the worker has stopped, and nobody waits for it.
    job->done.store(true, std::memory_order_release);
  }

  // The job that runs is finished, for it may hold what it cannot leave half done, and so are the waiting ones that
  // would otherwise lose the player's work.
  void Stop() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
      std::erase_if(waiting_, [](const std::shared_ptr<Detail::Job>& job) { return !job->finishedAtTheEnd; });
    }
    woken_.notify_all();
    idle_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (waiting_.empty() && !busy_); });
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
      woken_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      std::shared_ptr<Detail::Job> job = std::move(waiting_.front());
      waiting_.pop_front();
      busy_ = true;
      lock.unlock();
      Run(*job);
      job.reset();  // What an abandoned job made goes here, off the main thread.
      lock.lock();
      busy_ = false;
      if (waiting_.empty()) idle_.notify_all();
    }
  }

  static void Run(Detail::Job& job) {
    if (job.finishedAtTheEnd || !job.abandoned.load(std::memory_order_relaxed)) Log::Guarded([&] { job.Run(); });
    job.done.store(true, std::memory_order_release);
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<Detail::Job>> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // Last, so that it starts once all that it uses is there.
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

void Detail::Hand(std::shared_ptr<Job> job) {
  job->handedFrame = Time::FrameCount();
  TheWorker().Hand(std::move(job));
}

int FrameNow() { return Time::FrameCount(); }

PictureLimit ForTexture(PictureLimit limit) {
  limit.longestSide = std::min<int64_t>(limit.longestSide, LargestTextureSide());
  return limit;
}

Job<std::optional<Image>> Decode(Bytes file, PictureLimit limit, int shownSide) {
  return Start([file = std::move(file), limit, shownSide] { return Image::Decode(file, limit, shownSide); });
}

void WaitUntilIdle() { TheWorker().WaitUntilIdle(); }

void Stop() { TheWorker().Stop(); }

void SetLargestTextureSide(int side) { largestTextureSide = std::max(side, kLeastTextureSide); }

int LargestTextureSide() { return largestTextureSide; }

void NameUnreadable(std::string_view whose, std::string_view name, std::string_view outcome) {
  static std::set<std::string, std::less<>> named;
  const std::string said = fmt::format("{} {}", whose, name);
  if (!named.insert(said).second) return;
  if (outcome.empty()) return Log::Warning("{} cannot be read", said);
  Log::Warning("{} cannot be read, and {}", said, outcome);
}

void NameUnreadableAt(std::string_view whose, std::string_view address, std::string_view outcome) {
  NameUnreadable(whose, address.substr(0, address.find_first_of("?#")), outcome);
}

}  // namespace kelmo::PictureWork
