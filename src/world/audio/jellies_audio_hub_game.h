/*
 * Gathers the game scene's effects and loops as pointers filled in by default member initializers,
 * so constructing the hub looks up each sound by name. One-shots declared through Effect also
 * enter a table keyed by the hash of their name, which GetSoundEffectFromId reads, while the loops
 * and the tab effects bypass it. A name without a fitting entry in the sound tables throws
 * AssetError during construction, so a missing sound shows when the hub is made and not when it is
 * first played.
 */
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "framework/lifecycle/master_behaviour.h"
#include "world/audio/sounds.h"

namespace kelmo {

// The game scene's sounds. Saved orders hold the hashes of the effects' names, so the names must never change.
class JelliesAudioHubGame final : public SingleMasterBehaviour<JelliesAudioHubGame> {
  // First, because the effects below enter themselves in it.
  std::unordered_map<int32_t, const SAEffect*> idToSoundLookup_;

 public:
  // Needs no hub, so an id can be worked out before one exists.
  static int32_t GetSoundIdFromName(std::string_view name);
  // Finds only what was entered through Effect. An unknown id logs an error and gives null, which
  // SimplyAudio::PlayEffect takes as silence.
  const SAEffect* GetSoundEffectFromId(int32_t id) const;

  // The string, not the field's name, is what gets looked up and hashed. Renaming a field leaves
  // saved ids intact, while changing its string changes the id and needs an entry of the new name
  // in the tables.
  const SAEffect* CharacterSelectButton = Effect("CharacterSelectButton");
  const SAEffect* CharacterSelected = Effect("CharacterSelected");
  const SAEffect* JumpButtonDown = Effect("JumpButtonDown");
  const SAEffect* JumpButtonUp = Effect("JumpButtonUp");
  const SAEffect* MoveButtonDown = Effect("MoveButtonDown");
  const SAEffect* MoveButtonUp = Effect("MoveButtonUp");
  const SAEffect* BackButton = Effect("BackButton");
  const SAEffect* CameraShutter = Effect("CameraShutter");
  const SAEffect* CameraSelectButton = Effect("CameraSelectButton");
  const SAEffect* CameraPhotoPutAway = Effect("CameraPhotoPutAway");
  const SAEffect* MyKelmoButton = Effect("MyKelmoButton");
  const SAEffect* ZoomInButton = Effect("ZoomInButton");
  const SAEffect* ZoomOutButton = Effect("ZoomOutButton");
  const SAEffect* PaintToolButton = Effect("PaintToolButton");
  const SAEffect* PaintToolPaintJelly = Effect("PaintToolPaintJelly");
  const SAEffect* PaintToolNote = Effect("PaintToolNote");
  const SAEffect* PaintToolChangeColor = Effect("PaintToolChangeColor");
  const SAEffect* EraseToolButton = Effect("EraseToolButton");
  const SAEffect* ReleaseEraseTool = Effect("ReleaseEraseTool");
  const SAEffect* EraserEatsJelly = Effect("EraserEatsJelly");
  const SAEffect* OpenInventory = Effect("OpenInventory");
  const SAEffect* CloseInventory = Effect("CloseInventory");
  const SAEffect* SelectItemInInventory = Effect("SelectItemInInventory");
  const SAEffect* PickUpItemFromInventory = Effect("PickUpItemFromInventory");
  const SAEffect* PickUpJellyFromInventory = Effect("PickUpJellyFromInventory");
  const SAEffect* JellyPlace = Effect("JellyPlace");
  const SAEffect* JellyWakeUp = Effect("JellyWakeUp");
  const SAEffect* JellyGrab = Effect("JellyGrab");
  const SAEffect* JellyConnect = Effect("JellyConnect");
  const SAEffect* JellyDelete = Effect("JellyDelete");
  const SAEffect* JellyMerge = Effect("JellyMerge");
  const SAEffect* JellyTransformToObject = Effect("JellyTransformToObject");
  const SAEffect* CrumblingJellyCracks = Effect("CrumblingJellyCracks");
  const SAEffect* CrumblingJellyDissolves = Effect("CrumblingJellyDissolves");
  const SAEffect* CrumblingJellyReappears = Effect("CrumblingJellyReappears");
  const SAEffect* StickingOnStickyJelly = Effect("StickingOnStickyJelly");
  const SAEffect* ReleasedFromStickyJelly = Effect("ReleasedFromStickyJelly");
  const SAEffect* BounceOnBouncyJelly = Effect("BounceOnBouncyJelly");
  const SAEffect* BounceOnSuperBouncyJelly = Effect("BounceOnSuperBouncyJelly");
  const SAEffect* EnterTransportJelly = Effect("EnterTransportJelly");
  const SAEffect* BounceInTransportJelly = Effect("BounceInTransportJelly");
  const SAEffect* ExitTransportJelly = Effect("ExitTransportJelly");
  const SAEffect* FootstepsOnGrass = Effect("FootstepsOnGrass");
  const SAEffect* EnteringWater = Effect("EnteringWater");
  const SAEffect* ExitingWater = Effect("ExitingWater");
  const SAEffect* PlaceObject = Effect("PlaceObject");
  const SAEffect* DeleteObject = Effect("DeleteObject");
  const SAEffect* PlaceMovingPlatform = Effect("PlaceMovingPlatform");
  const SAEffect* PickUpMovingPlatform = Effect("PickUpMovingPlatform");
  const SAEffect* BrakeMovingPlatform = Effect("BrakeMovingPlatform");
  const SAEffect* DoorIconAppears = Effect("DoorIconAppears");
  const SAEffect* DoorIconDisappears = Effect("DoorIconDisappears");
  const SAEffect* DoorOpens = Effect("DoorOpens");
  const SAEffect* EnterDoor = Effect("EnterDoor");
  const SAEffect* PhotoSearchFailed = Effect("PhotoSearchFailed");
  const SAEffect* PhotoSearchSucceeded = Effect("PhotoSearchSucceeded");
  const SAEffect* PhotoPlaced = Effect("PhotoPlaced");
  const SAEffect* PlacementFrameAppears = Effect("PlacementFrameAppears");

  // Loops have no id here, so GetSoundEffectFromId cannot return them. SALoop::Named accepts only
  // entries with a loop field, so an effect's name in one of these lines would throw.
  const SALoop* EraserMoves = &SALoop::Named("EraserMoves");
  const SALoop* MoveScrollBall = &SALoop::Named("MoveScrollBall");
  const SALoop* BrakeScrollBall = &SALoop::Named("BrakeScrollBall");
  const SALoop* MagicJellyLoop = &SALoop::Named("MagicJellyLoop");
  const SALoop* MoveInTransportJelly = &SALoop::Named("MoveInTransportJelly");
  const SALoop* MovingThroughWater = &SALoop::Named("MovingThroughWater");
  const SALoop* WaitingForMerge = &SALoop::Named("WaitingForMerge");
  const SALoop* ConveyorLeft = &SALoop::Named("ConveyorLeft");
  const SALoop* ConveyorRight = &SALoop::Named("ConveyorRight");
  const SALoop* PhotoSearchingForCode = &SALoop::Named("PhotoSearchingForCode");

  // Index 0 holds "InventoryTabSelected/0" and index 5 holds "InventoryTabSelected/5". The array's
  // size decides how many are looked up, so a larger one needs further entries in the tables.
  std::array<const SAEffect*, 6> InventoryTabSelected = TabEffects();

 private:
  // Runs from the initializers above, before any constructor body, so it may rely only on members
  // declared ahead of those fields. Not static, because it writes to this hub's table.
  const SAEffect* Effect(std::string_view name);
  static std::array<const SAEffect*, 6> TabEffects();
};

}  // namespace kelmo
