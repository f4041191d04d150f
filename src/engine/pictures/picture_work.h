#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/pictures/image.h"
#include "engine/scene/routine.h"

// Pictures from outside are decoded and encoded on one thread beside the game, however hostile they are, so that no
// frame waits for one. The main thread hands a job its bytes and takes its pixels, or its file, a frame or more later.
namespace kelmo::PictureWork {

namespace Detail {

// What the worker and the one who handed the job over share.
struct Job {
  virtual ~Job() = default;
  virtual void Run() = 0;

  int handedFrame = 0;
  bool finishedAtTheEnd = false;
  std::atomic<bool> done = false;
  std::atomic<bool> abandoned = false;
};

void Hand(std::shared_ptr<Job> job);

}  // namespace Detail

enum class AtTheEnd { Dropped, Finished };

// One piece of work, which owns what it was given and what it gives. Dropping it abandons it: the worker skips it if
// it has not begun, and throws away what it makes if it has.
template <class Result>
class Job {
 public:
  Job() = default;
  Job(Job&&) noexcept = default;
  Job& operator=(Job&& other) noexcept {
    Abandon();
    state_ = std::move(other.state_);
    return *this;
  }
  ~Job() { Abandon(); }

  bool IsHanded() const { return state_ != nullptr; }
  // Never in the frame that it was handed over in, so that a game that runs frames at a fixed pace sees it done in
  // the same frame however fast the worker was.
  bool IsDone() const;

  // Waits, a frame at a time, until it is done. The routine waits, never the frame.
  Routine Finish() const {
    do co_await NextFrame();
    while (!IsDone());
  }

  // Once it is done; a work that threw gives the empty result.
  Result Take() {
    Result result = std::move(state_->result);
    state_.reset();
    return result;
  }

  void Abandon() {
    if (state_) state_->abandoned = true;
    state_.reset();
  }

 private:
  template <class Work>
  friend auto Start(Work work, AtTheEnd atTheEnd) -> Job<std::invoke_result_t<Work&>>;

  struct State final : Detail::Job {
    explicit State(std::function<Result()> work) : work(std::move(work)) {}
    void Run() override { result = work(); }

    std::function<Result()> work;
    Result result{};
  };

  std::shared_ptr<State> state_;
};

int FrameNow();

template <class Result>
bool Job<Result>::IsDone() const {
  return state_ && state_->done.load(std::memory_order_acquire) && FrameNow() > state_->handedFrame;
}

// Hands `work` to the worker. It must own all that it reads, as by moving its bytes into the lambda's captures, and
// touch nothing of the game's. A work that keeps what the player made, such as writing her photo, is finished even
// when the game ends, or its job is dropped, before its turn.
template <class Work>
auto Start(Work work, AtTheEnd atTheEnd = AtTheEnd::Dropped) -> Job<std::invoke_result_t<Work&>> {
  using Result = std::invoke_result_t<Work&>;
  Job<Result> job;
  job.state_ = std::make_shared<typename Job<Result>::State>(std::move(work));
  job.state_->finishedAtTheEnd = atTheEnd == AtTheEnd::Finished;
  Detail::Hand(job.state_);
  return job;
}

// A picture from outside, within the limit of the road it comes by and of the GPU's largest texture.
Job<std::optional<Image>> Decode(Bytes file, PictureLimit limit, int shownSide = 0);

// The limit of a road whose picture becomes a texture: no side larger than the GPU can hold.
PictureLimit ForTexture(PictureLimit limit);

// Until all that has been handed over is done: for scripted play, which must give the same pictures every time.
// The game itself never waits.
void WaitUntilIdle();

// Ends the worker once the job that it runs is done, and drops those that wait: before the program's statics are
// destroyed, which its jobs may use, such as those of the photo code. What is handed over afterwards is never run.
void Stop();

// Told once where GL is set up, and only read from then on.
void SetLargestTextureSide(int side);
int LargestTextureSide();

// Names a picture that a road refused or could not read, as `whose` says it, once in the program's life: a parent
// who looks for it knows it by its name. The log is told on the main thread, where its listeners hear it.
void NameUnreadable(std::string_view whose, std::string_view name, std::string_view outcome = {});
// The same for a picture from a web address, named without its query, which may hold a token and tells a parent
// nothing.
void NameUnreadableAt(std::string_view whose, std::string_view address, std::string_view outcome = {});

}  // namespace kelmo::PictureWork
