#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/persistence/application_data.h"

namespace kelmo {

class Texture;

enum class OpenWorldState {
  LatestWorld,
  NewWorld,
  LoadWorld,
  LatestWorldWithPhoto,
  LoadWorldWithPhoto,
  LoadWorldInCameraState,
};

// What outlives the scenes: which world the next game scene opens and how, and the player's application data.
namespace GameState {

// A preparation holds until the next one, however often the game scene is entered.
void PrepareLoadWorld(std::int64_t id);
void PrepareNewWorld(std::int64_t id);
void PrepareLoadWorldInCameraState(std::int64_t id);
void PrepareLoadWorldWithPhoto(std::int64_t id, std::shared_ptr<Texture> photo);
void PrepareLatestWorld();
void PrepareLatestWorldWithPhoto(std::shared_ptr<Texture> photo);

std::int64_t GetCurrentWorldId();  // -1 until a world is chosen.
void SetCurrentWorldId(std::int64_t id);
bool ShouldLoadLatestWorld();
// The world that the game scene will open: the chosen one, or the latest; 0 for a world still to be made.
std::int64_t WorldIdToOpen();
bool ShouldEnterCameraState();
bool HasPhotoToPlace();
const std::shared_ptr<Texture>& PhotoToPlace();  // Still to be taken, by PopPhotoToPlace.
std::shared_ptr<Texture> PopPhotoToPlace();

// Read from disk once. The setters below save at once; whoever changes it directly saves it.
ApplicationData& GetApplicationData();
bool HasShownTutorial();
bool ShouldShowTutorial();
void SetHasShownTutorial();
void SetLastViewedMyKelmo();
void SetLastPingedMyKelmo();
void SetLastUpdatedMyKelmo(std::int64_t timestamp);
void IncrementCounter(std::string_view counterName);
int GetCounterValue(std::string_view counterName);

// As at the start of the process. A waiting photo has to go before the graphics do.
void Reset();

}  // namespace GameState
}  // namespace kelmo
