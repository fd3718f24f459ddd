/*
 * Queues pointer states so that the program can read them one by one. latest is the state after
 * all queued changes, and each new state is compared with it, to skip repeats and to tell a move
 * from a button change.
 */
#include "platform/mouse_changes.h"

#include <algorithm>

namespace {

platform::MouseReading clampToScreen(platform::MouseReading state) {
    state.x = std::clamp(state.x, 0, platform::FrameBuffer::WIDTH - 1);
    state.y = std::clamp(state.y, 0, platform::FrameBuffer::HEIGHT - 1);
    return state;
}

bool sameState(const platform::MouseReading& a, const platform::MouseReading& b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

}  // namespace

void resetMouseChanges(MouseChanges& changes, platform::MouseReading start) {
    changes.pending.clear();
    changes.newestIsMove = false;
    changes.latest = clampToScreen(start);
}

void recordMouseState(MouseChanges& changes, platform::MouseReading state) {
    state = clampToScreen(state);
    if (sameState(state, changes.latest)) return;
    bool move = state.buttons == changes.latest.buttons;
    // A press at 5,5, moves to 6,5 and 9,5 and a release there leave three entries: the press, the
    // move to 9,5 and the release. newestIsMove can remain true after the queue has been emptied,
    // so the empty check must come before back().
    if (move && changes.newestIsMove && !changes.pending.empty()) {
        // Only where the pointer came to rest matters between button changes.
        changes.pending.back() = state;
    } else {
        changes.pending.push_back(state);
        if (changes.pending.size() > MOUSE_CHANGES_LIMIT) changes.pending.pop_front();
    }
    changes.newestIsMove = move;
    changes.latest = state;
}

platform::MouseReading takeMouseChange(MouseChanges& changes) {
    if (changes.pending.empty()) return changes.latest;
    platform::MouseReading oldest = changes.pending.front();
    changes.pending.pop_front();
    return oldest;
}

void placeMousePointer(MouseChanges& changes, int x, int y) {
    platform::MouseReading placed = clampToScreen({x, y, changes.latest.buttons});
    // Entries already pending keep their old positions and are still handed out first.
    changes.latest.x = placed.x;
    changes.latest.y = placed.y;
}
