// The draft editor opened on the program-wide draft without its loop: working
// copies had and filled, the screen drawn, so that operations and drawing can
// be called one at a time.
#pragma once

#include <gtest/gtest.h>

#include "editor/draft_editor.h"
#include "editor/editor_drawing.h"
#include "editor/editor_state.h"
#include "test_support.h"
#include "ui/surface.h"

class OpenEditorTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(allocateWorkingCopies());
        open();
    }
    void TearDown() override {
        releaseWorkingCopies();
        HeadlessTest::TearDown();
    }
    // Fills the working copies from the draft again and redraws.
    void open() {
        setTextWindow(1, 1, TEXT_ROWS, TEXT_COLUMNS);
        loadWorkingCopies();
        drawEditorScreen();
        drawFocusFrames(FOCUS_GRID);
    }
};
