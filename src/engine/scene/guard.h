#pragma once

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace kelmo {

// Runs one of the game's callbacks. A failure is logged and ends that callback only, but for a broken asset: the
// game cannot go on without it, so that reaches the host.
void RunCallback(auto&& callback, std::source_location where = std::source_location::current()) {
  try {
    callback();
  } catch (const AssetError&) {
    throw;
  } catch (const std::exception& error) {
    Log::Write(Log::Level::Exception, error.what(), where);
  }
}

}  // namespace kelmo
