#pragma once

#include <string>

#include "framework/lifecycle/master_behaviour.h"

namespace kelmo {

// The things that the player does which are reported as events.
namespace Analytics {

void SendPhotoTakenEvent(float zoomLevel);
void SendCreatedWorldEvent();
void SendDeletedWorldEvent();
void SendSelectedPhotoEvent(bool valid);
void SendDownloadedMyKelmoContentEvent(const std::string& type, bool successfully);
void SendPressedCameraRollEvent();

}  // namespace Analytics

// Starts the growth tools with the scene that it is put in.
class CrossPromo final : public SingleMasterBehaviour<CrossPromo> {
 public:
  static void Show();
  static void Hide();

 private:
  void Setup() override;
};

}  // namespace kelmo
