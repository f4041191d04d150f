/*
 * Looks up the menus' nine effects when the hub is constructed, throwing AssetError if a name has
 * no entry; unlike JelliesAudioHubGame it keeps no table of ids, so none of them can be found here
 * by hash.
 */
#pragma once

#include "framework/lifecycle/master_behaviour.h"
#include "world/audio/sounds.h"

namespace kelmo {

// The menus' sounds.
class JelliesAudioHubWorldSelect final : public SingleMasterBehaviour<JelliesAudioHubWorldSelect> {
 public:
  const SAEffect* PlayButton = &SAEffect::Named("PlayButton");
  const SAEffect* SelectWorld = &SAEffect::Named("SelectWorld");
  const SAEffect* ToggleDeleteOn = &SAEffect::Named("ToggleDeleteOn");
  const SAEffect* ToggleDeleteOff = &SAEffect::Named("ToggleDeleteOff");
  const SAEffect* DeleteWarning = &SAEffect::Named("DeleteWarning");
  const SAEffect* DeleteWorld = &SAEffect::Named("DeleteWorld");
  const SAEffect* NextPage = &SAEffect::Named("NextPage");
  const SAEffect* BackButton = &SAEffect::Named("BackButton");
  const SAEffect* MyKelmoButton = &SAEffect::Named("MyKelmoButton");
};

}  // namespace kelmo
