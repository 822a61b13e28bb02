// Causes the platform reports as codes; the core words them for the player.
#pragma once

namespace bk {

// Why the platform cannot do something, where it knows a cause the player can
// act on. The core words it for the player.
enum class Cause {
  // None the player can act on.
  Unknown,
  // The game runs elevated and Windows keeps synthetic keys from it.
  GameElevated,
  // No X11 window lies under the points: a native Wayland window cannot be read.
  NativeWaylandScreen,
};

}  // namespace bk
