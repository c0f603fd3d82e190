#pragma once
// GetSystemMetrics: the sizes of the screen and of the window frame's parts that programs
// place their windows by. The screen is the machine's (w16.ini for headless runs); the frame
// parts are those of Windows 3.1 on a VGA screen, so placements come out as they did there.

namespace w16 {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;

// The metric, or 0 for an index this layer does not know.
int GetSystemMetrics(int index);

}  // namespace w16
