#pragma once

#include <filesystem>

#include "engine/math/rect.h"

// Keeps a small square picture of the game view, for the world's cell in the menu.
namespace kelmo::ScreenshotManager {

inline constexpr int kSize = 256;

void Init();
void Destroy();

// The square of the world that the picture shows, around the middle of the view. Empty outside the game.
Rect Area();

// Call it as soon as the game camera has drawn a frame, so that the world's cell shows the last thing the child saw.
// The picture stays on the GPU until it is saved. A frame that does not fill the screen leaves the last one.
void TakeScreenshot();

// Writes a PNG. Before the first picture of a scene it leaves the file alone, and a failure is only logged: neither
// may keep the player from leaving.
void SaveScreenshot(const std::filesystem::path& path);

}  // namespace kelmo::ScreenshotManager
