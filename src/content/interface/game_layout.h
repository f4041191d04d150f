#pragma once

// Where things are on the game screen, in the interface camera's units. Its centre is (0, 0), and smaller z is nearer:
// buttons and the toolbar lie at 0 to 1, the inventory at 2 to 6, frames at 8 and the flying tools at 10.
namespace kelmo::GameLayout {

inline constexpr float kHalfWidth = 7;  // As the game camera's at zoom 1, so that a jelly is one unit in both.

// The buttons hang from the top corners. On the right: the characters, the zoom, the camera and the album.
inline constexpr float kButtonInset = 0.7f;  // From the screen's edge to a button's centre.
inline constexpr float kButtonPitch = 1.2f;
inline constexpr float kAlbumButtonRow = 3;
inline constexpr float kButtonX = kHalfWidth - kButtonInset;

// How far the right-hand buttons step aside for the open inventory.
inline constexpr float kInventoryShift = -2.3f;

inline constexpr float kFrameDepth = 8;

}  // namespace kelmo::GameLayout
