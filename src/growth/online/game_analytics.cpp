/*
 * Passes player events and the cross-promotion calls on to the growth tools' facade. Each event
 * function builds its name and properties and hands them to one helper, and nothing is kept here
 * between calls.
 */
#include "growth/online/game_analytics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "growth/tools/facade.h"

namespace kelmo {
namespace {

namespace Facade = VimoGrowTool::Facade;

// The one way out for events, so a change to how they are tracked belongs here.
void Send(const char* name, const VimoGrowTool::Dictionary& properties = {}) {
  Facade::TrackEvent(name, properties, true);
}

// Gives flags the same two words in each event that carries one.
const char* YesOrNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace

void Analytics::SendPhotoTakenEvent(float zoomLevel) {
  // The number is sent as text, so 1.5 becomes "1.5".
  Send("Photo Taken", {{"Zoom Level", fmt::to_string(zoomLevel)}});
}

void Analytics::SendCreatedWorldEvent() { Send("Created World"); }

void Analytics::SendDeletedWorldEvent() { Send("Deleted World"); }

void Analytics::SendSelectedPhotoEvent(bool valid) { Send("Selected Photo", {{"Valid", YesOrNo(valid)}}); }

void Analytics::SendDownloadedMyKelmoContentEvent(const std::string& type, bool successfully) {
  Send("Downloaded MyKelmo Content", {{"Successfully", YesOrNo(successfully)}, {"Type", type}});
}

void Analytics::SendPressedCameraRollEvent() { Send("Pressed Camera Roll"); }

void CrossPromo::Setup() { Facade::OnApplicationStart(); }

void CrossPromo::Show() { Facade::ShowGUI(true, false); }

void CrossPromo::Hide() { Facade::HideGUI(false); }

}  // namespace kelmo
