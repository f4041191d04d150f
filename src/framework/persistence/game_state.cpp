/*
 * Holds what has to outlast a change of screen: which world to open and how, a photo waiting to be
 * placed, and the player's record. A Prepare function sets the request, and the queries below it
 * answer from that one shared state. The player's record is loaded on first use, and its setters
 * save it at once.
 */
#include "framework/persistence/game_state.h"

#include <optional>
#include <utility>

#include "framework/persistence/data_manager.h"
#include "framework/values/timestamp.h"

namespace kelmo::GameState {
namespace {

constexpr std::int64_t kNoWorld = -1;

struct State {
  std::int64_t currentWorldId = kNoWorld;
  OpenWorldState openWorldState = OpenWorldState::LatestWorld;
  std::shared_ptr<Texture> photoToPlace;
  std::optional<ApplicationData> applicationData;
} state;

void Prepare(std::int64_t id, OpenWorldState how) {
  state.currentWorldId = id;
  state.openWorldState = how;
}

// `field` has to be part of the record that GetApplicationData returns, as that is what gets
// saved. If the save fails, the new value still holds in memory.
template <class T>
void SetAndSave(T& field, T value) {
  field = value;
  DataManager::SaveApplicationData(GetApplicationData());
}

}  // namespace

void PrepareLoadWorld(std::int64_t id) { Prepare(id, OpenWorldState::LoadWorld); }
void PrepareNewWorld(std::int64_t id) { Prepare(id, OpenWorldState::NewWorld); }
void PrepareLoadWorldInCameraState(std::int64_t id) { Prepare(id, OpenWorldState::LoadWorldInCameraState); }
void PrepareLatestWorld() { Prepare(kNoWorld, OpenWorldState::LatestWorld); }

void PrepareLoadWorldWithPhoto(std::int64_t id, std::shared_ptr<Texture> photo) {
  Prepare(id, OpenWorldState::LoadWorldWithPhoto);
  state.photoToPlace = std::move(photo);
}

void PrepareLatestWorldWithPhoto(std::shared_ptr<Texture> photo) {
  Prepare(kNoWorld, OpenWorldState::LatestWorldWithPhoto);
  state.photoToPlace = std::move(photo);
}

std::int64_t GetCurrentWorldId() { return state.currentWorldId; }
void SetCurrentWorldId(std::int64_t id) { state.currentWorldId = id; }

bool ShouldLoadLatestWorld() {
  return state.openWorldState == OpenWorldState::LatestWorld ||
         state.openWorldState == OpenWorldState::LatestWorldWithPhoto;
}

// For the latest world the current id is not looked at, and the newest on the device is taken
// instead; 0 means that there is none.
std::int64_t WorldIdToOpen() {
  if (!ShouldLoadLatestWorld()) return state.currentWorldId;
  const std::vector<WorldMetadata> worlds = DataManager::ListWorlds();
  return worlds.empty() ? 0 : worlds.front().Id;
}

bool ShouldEnterCameraState() { return state.openWorldState == OpenWorldState::LoadWorldInCameraState; }
bool HasPhotoToPlace() { return state.photoToPlace != nullptr; }
const std::shared_ptr<Texture>& PhotoToPlace() { return state.photoToPlace; }
// Empties the slot as it hands the photo over, so it is placed once; PhotoToPlace leaves it there.
std::shared_ptr<Texture> PopPhotoToPlace() { return std::exchange(state.photoToPlace, nullptr); }

ApplicationData& GetApplicationData() {
  // Without a readable file the defaults are used. The record then stays in memory, and references
  // to it hold until Reset.
  if (!state.applicationData) state.applicationData = DataManager::LoadApplicationData().value_or(ApplicationData());
  return *state.applicationData;
}

bool HasShownTutorial() { return GetApplicationData().HasShownTutorial; }
// Opening an existing world never brings up the tutorial, even if it has not been shown.
bool ShouldShowTutorial() { return !HasShownTutorial() && state.openWorldState == OpenWorldState::NewWorld; }
void SetHasShownTutorial() { SetAndSave(GetApplicationData().HasShownTutorial, true); }
void SetLastViewedMyKelmo() { SetAndSave(GetApplicationData().LastViewedMyKelmoTimestamp, Timestamp::Now()); }
void SetLastPingedMyKelmo() { SetAndSave(GetApplicationData().LastPingedMyKelmoTimestamp, Timestamp::Now()); }
void SetLastUpdatedMyKelmo(std::int64_t timestamp) {
  SetAndSave(GetApplicationData().LastUpdateMyKelmoTimestamp, timestamp);
}

void IncrementCounter(std::string_view counterName) {
  // The count comes from a file, so it may be anything: let it wrap round.
  int& counter = GetApplicationData().NamedCounters[std::string(counterName)];
  // A new name starts at 0, so its first call stores 1. After 2147483647 comes -2147483648.
  SetAndSave(counter, static_cast<int>(static_cast<std::uint32_t>(counter) + 1U));
}

int GetCounterValue(std::string_view counterName) {
  const auto& counters = GetApplicationData().NamedCounters;
  // Uses find, since operator[] would add the name to the record just for asking.
  const auto found = counters.find(counterName);
  return found == counters.end() ? 0 : found->second;
}

// Also drops the loaded record, so the next use reads it from its file again.
void Reset() { state = {}; }

}  // namespace kelmo::GameState
