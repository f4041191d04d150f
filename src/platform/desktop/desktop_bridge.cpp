/*
 * Turns the growth tools' calls into work for one DeviceLayer. A web page, the settings or a movie
 * opens as a screen there, closing the one that is up, while the toggles just pass their state on
 * to the layer's tiles.
 */
#include "platform/desktop/desktop_bridge.h"

#include "platform/desktop/device_layer.h"
#include "platform/desktop/home_tiles.h"
#include "platform/desktop/movie_screen.h"
#include "platform/desktop/page_screen.h"
#include "platform/desktop/settings_screen.h"
#include "platform/device_info.h"

namespace kelmo {
namespace {

std::string Language() { return DeviceInfo::Get() ? DeviceInfo::Get()->Facts().language : ""; }

}  // namespace

void DesktopBridge::OpenWebView(const std::string& address, const WebViewStyle& style) {
  layer_.Open<PageScreen>(address, style, Language());
}

// Within the class the plain name means the bridge's own description of the settings, so `kelmo::`
// is needed to reach the screen component that Open() builds.
void DesktopBridge::ShowSettings(const SettingsScreen& screen) {
  layer_.Open<kelmo::SettingsScreen>(screen, Language());
}

void DesktopBridge::ToggleGuiEnabled(bool enabled) { layer_.Tiles().SetGuiEnabled(enabled); }

void DesktopBridge::ToggleSettings(bool shown) { layer_.Tiles().ShowSettings(shown); }

void DesktopBridge::ToggleGrownups(bool shown) { layer_.Tiles().ShowParents(shown); }

void DesktopBridge::TogglePromo(bool shown, const std::string& imageAddress) {
  layer_.Tiles().ShowPromo(shown, imageAddress);
}

void DesktopBridge::PlayIntroMovie(const std::string& fileName) {
  PlayMovieAsView({.path = fileName, .backgroundColor = kWhite});
}

void DesktopBridge::PlayMovieAsView(const Movie& movie) { layer_.Open<MovieScreen>(movie); }

}  // namespace kelmo
