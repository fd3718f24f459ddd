// The mouse driver's record of pointer state changes, shared by both backends:
// changes are handed to the program one at a time, so
// a press and its release are never merged into one reading, while a run of
// plain moves between two button changes collapses into its last position.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/platform.h"

struct MouseChanges {
    std::deque<platform::MouseReading> pending;  // oldest first
    bool newestIsMove = false;  // the newest pending entry changed only the position
    platform::MouseReading latest{320, 240, 0};  // the state after every pending change
};

// More pending changes than this means the program has stopped reading the
// mouse; the oldest are then dropped so memory stays bounded.
constexpr std::size_t MOUSE_CHANGES_LIMIT = 1024;

// Forgets every pending change; the driver starts again at `start`.
void resetMouseChanges(MouseChanges& changes, platform::MouseReading start);

// Records the driver's state after an event. The position is clamped to the
// screen (a pointer over the border around the picture lies outside it). A
// state equal to the latest one is not a change and is not recorded.
void recordMouseState(MouseChanges& changes, platform::MouseReading state);

// The oldest pending change, or the latest state when none is pending.
platform::MouseReading takeMouseChange(MouseChanges& changes);

// A move made by the program: the position becomes the driver's position
// without being handed back as a change.
void placeMousePointer(MouseChanges& changes, int x, int y);
