#pragma once

#include <string>

#include "engine/io/files.h"
#include "framework/persistence/data_manager.h"
#include "framework/persistence/file_paths.h"
#include "framework/persistence/game_state.h"
#include "sharing/menus/world_select.h"
#include "sharing/menus/world_select_controller.h"
#include "support/play.h"

namespace kelmo {

// Plays the start screen and the grid.
class MenuPlay : public Play {
 protected:
  // Worlds 1 to `count`, as bare folders.
  void MakeWorlds(int count) const {
    for (int id = 1; id <= count; ++id) std::filesystem::create_directories(Data() / "worlds" / std::to_string(id));
  }

  void OpenStartScreen() {
    WorldSelect::FromWorld = false;
    OpenScene("WorldSelect");
    Do("until WorldSelect; wait 1.5");
  }

  // As when the player comes back from a world. A game that closes forgets where the player came from.
  void OpenGrid() {
    Close();
    WorldSelect::FromWorld = true;
    OpenScene("WorldSelect");
    Do("until WorldSelect; wait 1");
  }

  static size_t Count(std::string_view name) { return Driver::Find(name).size(); }
  static size_t SavedWorlds() { return DataManager::ListWorlds().size(); }
  static WorldSelectController& Controller() { return *WorldSelect::Instance()->Controller; }
};

}  // namespace kelmo
