#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "driver/temporary_folder.h"

namespace kelmo {

// The system calls that this thread makes while strace watches it, as strace reports them: `options` such as
// {"-c", "-e", "trace=%stat"} for counts, or {"-y", "-e", "trace=fsync"} for each call with its files' names.
class TracedCalls {
 public:
  explicit TracedCalls(const std::vector<std::string>& options);
  TracedCalls(const TracedCalls&) = delete;
  TracedCalls& operator=(const TracedCalls&) = delete;
  ~TracedCalls() { Stop(); }

  bool Watching() const;
  // The lines of the report, once it has stopped watching.
  std::vector<std::string> Stop();

 private:
  TemporaryFolder folder_;
  pid_t tracer_ = 0;
};

}  // namespace kelmo
