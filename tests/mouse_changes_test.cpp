// The mouse driver's queue of state changes used by the window backend.
#include "platform/mouse_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::MouseReading;

// Loops on the queue itself, because takeMouseChange still answers a reading when nothing is
// pending, so its result cannot mark the end.
std::vector<MouseReading> takeAll(MouseChanges& changes) {
    std::vector<MouseReading> taken;
    while (!changes.pending.empty()) taken.push_back(takeMouseChange(changes));
    return taken;
}

void expectReading(const MouseReading& reading, int x, int y, int buttons) {
    EXPECT_EQ(reading.x, x);
    EXPECT_EQ(reading.y, y);
    EXPECT_EQ(reading.buttons, buttons);
}

class MouseChangesTest : public ::testing::Test {
protected:
    // Starts each test at (320, 240) with no button down, so recording that same state first would
    // queue nothing.
    void SetUp() override { resetMouseChanges(changes, {320, 240, 0}); }
    MouseChanges changes;
};

TEST_F(MouseChangesTest, PressAndReleaseAtOnePlaceAreTwoChanges) {
    recordMouseState(changes, {10, 20, 1});
    recordMouseState(changes, {10, 20, 0});
    std::vector<MouseReading> taken = takeAll(changes);
    ASSERT_EQ(taken.size(), 2u);
    expectReading(taken[0], 10, 20, 1);
    expectReading(taken[1], 10, 20, 0);
    // With nothing pending the driver answers its current state.
    expectReading(takeMouseChange(changes), 10, 20, 0);
}

TEST_F(MouseChangesTest, MovesBetweenButtonChangesCollapseIntoTheLastPosition) {
    recordMouseState(changes, {1, 1, 0});
    recordMouseState(changes, {2, 2, 0});
    recordMouseState(changes, {3, 3, 1});  // press
    recordMouseState(changes, {4, 4, 1});  // drag
    recordMouseState(changes, {5, 5, 1});
    recordMouseState(changes, {5, 5, 0});  // release
    recordMouseState(changes, {6, 6, 0});
    std::vector<MouseReading> taken = takeAll(changes);
    // Seven recorded states leave five changes: (2, 2) overwrites (1, 1), and the drag to (5, 5)
    // overwrites (4, 4). The press at (3, 3) keeps its own entry, since a move must not shift the
    // place where a button went down.
    ASSERT_EQ(taken.size(), 5u);
    expectReading(taken[0], 2, 2, 0);
    expectReading(taken[1], 3, 3, 1);
    expectReading(taken[2], 5, 5, 1);
    expectReading(taken[3], 5, 5, 0);
    expectReading(taken[4], 6, 6, 0);
}

TEST_F(MouseChangesTest, AMoveTakenByTheProgramIsNotChangedByTheNextOne) {
    recordMouseState(changes, {1, 1, 0});
    expectReading(takeMouseChange(changes), 1, 1, 0);
    // The move to (1, 1) has left the queue, so this one starts a new entry, which (3, 3) then
    // overwrites.
    recordMouseState(changes, {2, 2, 0});
    recordMouseState(changes, {3, 3, 0});
    std::vector<MouseReading> taken = takeAll(changes);
    ASSERT_EQ(taken.size(), 1u);
    expectReading(taken[0], 3, 3, 0);
}

TEST_F(MouseChangesTest, PositionsOutsideTheScreenAreClamped) {
    struct Case {
        int x, y, expectedX, expectedY;
    };
    // The screen is 640 by 480, so the largest valid position is (639, 479). The second case lies
    // one past both edges, and the last is already on the edge and must stay as it is.
    const Case cases[] = {
        {-5, -1, 0, 0}, {640, 480, 639, 479}, {9000, 100, 639, 100}, {100, -300, 100, 0}, {639, 0, 639, 0},
    };
    for (const Case& c : cases) {
        // Without a reset the button would still be down from the round before, and the state
        // would no longer arrive as a press.
        resetMouseChanges(changes, {320, 240, 0});
        recordMouseState(changes, {c.x, c.y, 1});
        expectReading(takeMouseChange(changes), c.expectedX, c.expectedY, 1);
    }
}

TEST_F(MouseChangesTest, AStateEqualToTheCurrentOneIsNoChange) {
    recordMouseState(changes, {320, 240, 0});
    EXPECT_TRUE(changes.pending.empty());
    // Clamping makes a border position equal to the edge the pointer left at.
    recordMouseState(changes, {639, 10, 0});
    recordMouseState(changes, {700, 10, 0});
    EXPECT_EQ(takeAll(changes).size(), 1u);
}

TEST_F(MouseChangesTest, AProgramMoveIsTheNewPositionButNotAChange) {
    recordMouseState(changes, {10, 10, 1});
    placeMousePointer(changes, 100, 900);
    // The pending press still comes first, then the driver is where it was put.
    expectReading(takeMouseChange(changes), 10, 10, 1);
    // The queue is empty now, so this is the current state: y was clamped from 900 to 479, and the
    // button is still held because placing the pointer leaves the buttons alone.
    expectReading(takeMouseChange(changes), 100, 479, 1);
    // The pointer's own report of arriving there is no change either.
    recordMouseState(changes, {100, 479, 1});
    EXPECT_TRUE(changes.pending.empty());
}

TEST_F(MouseChangesTest, ResetForgetsPendingChanges) {
    recordMouseState(changes, {10, 10, 1});
    resetMouseChanges(changes, {320, 240, 0});
    EXPECT_TRUE(changes.pending.empty());
    // The recorded press must be gone from the current state too, not just from the queue.
    expectReading(takeMouseChange(changes), 320, 240, 0);
}

TEST_F(MouseChangesTest, AnUnreadQueueStaysBoundedAndKeepsTheNewestChanges) {
    for (size_t i = 0; i < MOUSE_CHANGES_LIMIT + 10; ++i) {
        int buttons = static_cast<int>(i % 2);
        // Buttons alternate 1, 0, 1 and so on from the released state, so each call is a button
        // change at one place. None of them can collapse as moves do, which makes the queue reach
        // its limit.
        recordMouseState(changes, {5, 5, buttons == 0 ? 1 : 0});
    }
    EXPECT_EQ(changes.pending.size(), MOUSE_CHANGES_LIMIT);
    EXPECT_EQ(changes.pending.back().buttons, changes.latest.buttons);
}

}  // namespace
