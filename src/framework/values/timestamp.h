#pragma once

#include <chrono>
#include <cstdint>

#include "engine/scene/time.h"

// Whole seconds since 0001-01-01 00:00 UTC. A world's id is the timestamp of its creation.
namespace kelmo::Timestamp {

inline constexpr std::int64_t kUnixEpoch = 62'135'596'800;

constexpr std::int64_t FromDate(std::chrono::sys_seconds date) { return date.time_since_epoch().count() + kUnixEpoch; }

constexpr std::chrono::sys_seconds ToDate(std::int64_t seconds) {
  return std::chrono::sys_seconds(std::chrono::seconds(seconds - kUnixEpoch));
}

inline std::int64_t Now() { return Time::UnixSeconds() + kUnixEpoch; }

}  // namespace kelmo::Timestamp
