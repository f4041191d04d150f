#pragma once

namespace kelmo {

// Adds the music player of each realm to the resources.
void RegisterMusic();

}  // namespace kelmo
