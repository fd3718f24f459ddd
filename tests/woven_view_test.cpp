// The woven view on the headless screen: what is drawn where, in which colour
// index, and what the sample buffer records of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "platform/memory.h"
#include "program_records.h"
#include "render/interlacement.h"
#include "render/sample_buffer.h"
#include "render/view_area.h"
#include "render/view_state.h"
#include "render/woven_view.h"
#include "render/zoom.h"
#include "own_picture.h"
#include "test_support.h"
#include "ui/surface.h"

namespace {

class WovenView : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(allocateSampleBuffer());
    }
};

int sample(int column, int row) { return SampleBuffer[SAMPLE_COLUMNS * row + column]; }

void setGeometry(int warpWidth, int warpGap, int weftWidth, int weftGap) {
    draftState.draft.yarn = {static_cast<int16_t>(warpGap), static_cast<int16_t>(warpWidth), static_cast<int16_t>(weftGap),
                        static_cast<int16_t>(weftWidth)};
}

// A 2/2 twill on four shafts, threaded as a point twill so that the repeat is
// not a plain straight draw: 1 2 3 4 3 2.
void twillDraft() {
    Draft& d = draftState.draft;
    const int threading[] = {1, 2, 3, 4, 3, 2};
    d.threading[0] = 6;
    for (int e = 0; e < 6; ++e) d.threading[e + 1] = static_cast<uint8_t>(threading[e]);
    for (int pedal = 1; pedal <= 4; ++pedal) {
        d.tieUp[pedal][pedal] = 1;
        d.tieUp[pedal % 4 + 1][pedal] = 1;
    }
    d.tieUp[0][0] = 4;
    d.treadling[0][0] = 4;
    for (int pick = 1; pick <= 4; ++pick) d.treadling[pick][pick] = 1;
}

void twillColours() {
    Draft& d = draftState.draft;
    d.multiColors = 1;
    const int warp[] = {8, 9, 10};
    d.warpColors[0] = 3;
    for (int i = 0; i < 3; ++i) d.warpColors[i + 1] = static_cast<uint8_t>(warp[i]);
    const int weft[] = {12, 13, 15, 11, 12};
    d.weftColors[0] = 5;
    for (int i = 0; i < 5; ++i) d.weftColors[i + 1] = static_cast<uint8_t>(weft[i]);
}

// What the cloth shows at one view pixel, worked out directly from the draft:
// the kind of yarn on top (0 none, 1 warp, 2 weft) and its colour index.
struct Yarn {
    int kind;
    int colour;
};

bool referenceRaised(int end, int pick) {
    const Draft& d = draftState.draft;
    const int ends = d.threading[0] > 0 ? d.threading[0] : 1;
    const int picks = d.treadling[0][0] > 0 ? d.treadling[0][0] : 1;
    const int harness = d.threading[end % ends + 1];
    const int row = pick % picks + 1;
    bool up = false;
    for (int pedal = 1; pedal <= 16; ++pedal) {
        if (d.treadling[row][pedal] != 0 && harness >= 1 && harness <= 16 && d.tieUp[harness][pedal] != 0) up = true;
    }
    return viewState.backView != 0 ? !up : up;
}

int referenceColour(const uint8_t* sequence, int position, int fallback) {
    if (draftState.draft.multiColors == 0 || sequence[0] == 0) return fallback;
    return sequence[position % sequence[0] + 1];
}

Yarn referenceYarn(int x, int y) {
    const YarnGeometry& g = draftState.draft.yarn;
    const int end = x / (g.warpWidth + g.warpGap);
    const bool onEnd = x % (g.warpWidth + g.warpGap) < g.warpWidth;
    const int pick = y / (g.weftWidth + g.weftGap);
    const bool onPick = y % (g.weftWidth + g.weftGap) < g.weftWidth;
    const Yarn warp{1, referenceColour(draftState.draft.warpColors.data(), end, 8)};
    const Yarn weft{2, referenceColour(draftState.draft.weftColors.data(), pick, 15)};
    if (onPick) return onEnd && referenceRaised(end, pick) ? warp : weft;
    return onEnd ? warp : Yarn{0, 0};
}

int sampleValue(const Yarn& yarn) { return yarn.kind == 0 ? 0 : yarn.kind == 1 ? yarn.colour - 7 : yarn.colour + 1; }

// Compares the whole view area with the reference and describes the first
// difference, or returns "".
std::string compareScreen(bool mirrored) {
    for (int y = 0; y < SCREEN_HEIGHT - VIEW_TOP; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            const int screenX = mirrored ? SCREEN_WIDTH - 1 - x : x;
            const int expected = referenceYarn(x, y).colour;
            const int actual = pixelAt(screenX, y + VIEW_TOP);
            if (actual != expected) {
                return "screen (" + std::to_string(screenX) + ", " + std::to_string(y + VIEW_TOP) + ") is " +
                       std::to_string(actual) + ", expected " + std::to_string(expected);
            }
        }
    }
    return "";
}

// The same for the sample buffer.
std::string compareSample(bool mirrored) {
    for (int r = 0; r < SAMPLE_ROWS; ++r) {
        for (int c = 0; c < SAMPLE_COLUMNS; ++c) {
            const int expected = sampleValue(referenceYarn(mirrored ? SAMPLE_COLUMNS - 1 - c : c, r));
            if (sample(c, r) != expected) {
                return "sample (" + std::to_string(c) + ", " + std::to_string(r) + ") is " +
                       std::to_string(sample(c, r)) + ", expected " + std::to_string(expected);
            }
        }
    }
    return "";
}

}  // namespace

TEST_F(WovenView, TwillIsDrawnPixelByPixelAsTheDraftSays) {
    struct Case {
        const char* name;
        int warpWidth, warpGap, weftWidth, weftGap;
        bool colours, back, fromRight, bare;
    } cases[] = {
        {"start-up geometry, one colour each", 3, 1, 5, 2, false, false, false, false},
        {"start-up geometry in colours, drawn from the right", 3, 1, 5, 2, true, false, true, false},
        {"densest geometry, back", 1, 0, 1, 0, true, true, false, false},
        {"wide gaps, from the right but drawn bare: not mirrored", 2, 2, 3, 1, true, false, true, true},
        {"thick yarns, back from the right", 9, 3, 11, 4, true, true, true, false},
    };
    for (const Case& c : cases) {
        resetProgramRecords();
        twillDraft();
        if (c.colours) twillColours();
        setGeometry(c.warpWidth, c.warpGap, c.weftWidth, c.weftGap);
        viewState.backView = c.back ? 1 : 0;
        viewState.drawFromRight = c.fromRight ? 1 : 0;
        // The title bar above the view must survive the drawing.
        setColour(7);
        fillRectangle(0, 0, 639, 31);
        if (c.bare) drawWovenViewBare(mirroredWhileDrawing(viewState));
        else showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
        EXPECT_EQ(compareScreen(c.fromRight && !c.bare), "") << c.name;
        EXPECT_EQ(compareSample(c.fromRight && !c.bare), "") << c.name;
        EXPECT_EQ(pixelAt(0, 31), 7) << c.name;
        EXPECT_EQ(pixelAt(639, 0), 7) << c.name;
    }
}

TEST_F(WovenView, DrawingRecordsWhatWasShownAndGivesBackTheWholeScreen) {
    viewState.backView = 1;
    viewState.zoom = -2;
    viewState.drawFromRight = 1;
    drawWovenViewBare(mirroredWhileDrawing(viewState));
    EXPECT_EQ(viewState.shownBack, 0);
    EXPECT_EQ(viewState.shownZoom, 0);
    EXPECT_EQ(viewState.drawingWeave, 0);
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    EXPECT_EQ(viewState.shownBack, 1);
    EXPECT_EQ(viewState.shownZoom, -2);
    EXPECT_EQ(viewState.drawingWeave, 0);
    EXPECT_EQ(surface.originX, 0);
    EXPECT_EQ(surface.originY, 0);
    EXPECT_EQ(surface.clipBottom, 479);
    // Whole screen again: drawing at row 0 lands on screen row 0.
    setColour(6);
    drawHorizontalLine(0, 0, 0);
    EXPECT_EQ(pixelAt(0, 0), 6);
}

TEST_F(WovenView, StartUpGeometryDraws175EndsAnd65Picks) {
    // A canvas larger than the view, so the last end and the last pick both
    // land on it.
    OwnPicture picture(720, 470, 720, 0);
    drawWovenCloth(draftState.draft, draftState.draft.yarn, {false, false}, picture.canvas, picture.sample.data());
    EXPECT_EQ(drawnEndCount, 175);
    EXPECT_EQ(DrawnEnds[174].x, 696);
    // End 174 covers view columns 696..698; nothing follows it in the gap or
    // where end 175 would be. Row 5 lies in the gap below pick 0.
    const int row = 5;
    for (int x = 696; x <= 698; ++x) EXPECT_EQ(picture.at(x, row), 8) << x;
    for (int x = 699; x <= 702; ++x) EXPECT_EQ(picture.at(x, row), 0) << x;
    // Pick 64 covers view rows 448..452 (an empty threading lifts no end);
    // rows 455..459, where pick 65 would lie, stay empty, since the warp ends
    // stop at view row 450.
    for (int y = 448; y <= 452; ++y) EXPECT_EQ(picture.at(3, y), 15) << y;
    for (int y = 453; y <= 459; ++y) EXPECT_EQ(picture.at(3, y), 0) << y;
    EXPECT_EQ(picture.at(0, 446), 8);
}

TEST_F(WovenView, ACanvasOfItsOwnHoldsTheScreensPictureAndNothingElse) {
    // A draft that is not the program-wide one, drawn onto a block of its own
    // whose rows run past the canvas: the canvas gets what the screen's view
    // area gets, the bytes past its edge keep their fill, and neither the
    // screen nor the program-wide buffer is touched.
    twillDraft();
    twillColours();
    const Draft draft = draftState.draft;
    resetProgramRecords();
    const Draft stored = draftState.draft;
    struct Case {
        const char* name;
        YarnGeometry yarn;
        WeaveFlags flags;
        int width, height;
    } cases[] = {
        {"the view's size, front", {1, 3, 2, 5}, {false, false}, 640, 448},
        {"the view's size, back, mirrored", {2, 4, 1, 6}, {true, true}, 640, 448},
        {"narrow and short, mirrored: the left part is cut off", {0, 1, 0, 1}, {false, true}, 333, 100},
        {"wider and deeper than the view", {1, 3, 2, 5}, {true, false}, 720, 470},
    };
    for (const Case& c : cases) {
        std::memset(SampleBuffer, 0, SAMPLE_BYTES);
        resetSurface();
        OwnPicture picture(c.width, c.height, c.width + 24, 0xEE);
        drawWovenCloth(draft, c.yarn, c.flags, picture.canvas, picture.sample.data());
        // The same cloth on the screen, drawn from the program-wide record.
        draftState.draft = draft;
        draftState.draft.yarn = c.yarn;
        viewState.backView = c.flags.backView ? 1 : 0;
        viewState.drawFromRight = c.flags.mirrored ? 1 : 0;
        showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
        std::string difference;
        for (int y = 0; y < c.height && difference.empty(); ++y) {
            for (int x = 0; x < c.width + 24; ++x) {
                // Past the canvas's edge the fill stays; beyond the screen's
                // view area there is nothing to compare with.
                if (x < c.width && (x >= VIEW_WIDTH || y >= VIEW_HEIGHT)) continue;
                const int expected = x >= c.width ? 0xEE : pixelAt(x, y + VIEW_TOP);
                if (picture.at(x, y) != expected) {
                    difference = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                 std::to_string(picture.at(x, y)) + ", expected " + std::to_string(expected);
                    break;
                }
            }
        }
        EXPECT_EQ(difference, "") << c.name;
        EXPECT_TRUE(std::memcmp(picture.sample.data(), SampleBuffer, SAMPLE_BYTES) == 0) << c.name;
        draftState.draft = stored;
        viewState.backView = 0;
        viewState.drawFromRight = 0;
    }
    // Drawing onto the canvas alone leaves screen and buffer as they were.
    resetSurface();
    std::memset(SampleBuffer, 0, SAMPLE_BYTES);
    OwnPicture picture(640, 448, 640, 0xEE);
    drawWovenCloth(draft, {1, 3, 2, 5}, {false, false}, picture.canvas, picture.sample.data());
    int touched = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) touched += pixelAt(x, y) != 0;
    }
    for (int i = 0; i < SAMPLE_BYTES; ++i) touched += SampleBuffer[i] != 0;
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(draftState.draft, stored);
    // A null buffer records nothing and still draws.
    OwnPicture unrecorded(640, 448, 640, 0xEE);
    drawWovenCloth(draft, {1, 3, 2, 5}, {false, false}, unrecorded.canvas, nullptr);
    EXPECT_EQ(unrecorded.pixels, picture.pixels);
}

TEST_F(WovenView, OneColourDraftRecordsWarpAsOneAndWeftAsSixteen) {
    twillDraft();
    draftState.draft.multiColors = 0;
    draftState.draft.warpColors[0] = 1;  // ignored while multiColors is 0
    draftState.draft.warpColors[1] = 12;
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    int warp = 0, weft = 0, empty = 0;
    for (int r = 0; r < SAMPLE_ROWS; ++r) {
        for (int c = 0; c < SAMPLE_COLUMNS; ++c) {
            const int value = sample(c, r);
            ASSERT_TRUE(value == 0 || value == 1 || value == 16) << c << "," << r << ": " << value;
            warp += value == 1;
            weft += value == 16;
            empty += value == 0;
        }
    }
    EXPECT_GT(warp, 0);
    EXPECT_GT(weft, 0);
    // Gap column 3 on the gap rows 5 and 6 below pick 0 is covered by nothing.
    EXPECT_EQ(sample(3, 5), 0);
    EXPECT_EQ(sample(3, 6), 0);
    EXPECT_EQ(empty, 50 * 2 * 20);  // 50 gap columns x 2 gap rows x 20 picks
}

TEST_F(WovenView, WarpEndAtColumn198WritesOnlyTheLastTwoBufferColumns) {
    setViewport(0, VIEW_TOP, VIEWPORT_RIGHT, VIEWPORT_BOTTOM);
    setColour(10);
    paintVerticalYarn(198, 0, 198, 450, 3, 10, mirroredWhileDrawing(viewState));
    for (int r = 0; r < SAMPLE_ROWS; ++r) {
        EXPECT_EQ(sample(197, r), 0) << r;
        EXPECT_EQ(sample(198, r), 3) << r;
        EXPECT_EQ(sample(199, r), 3) << r;
    }
    for (int x = 198; x <= 200; ++x) {
        EXPECT_EQ(pixelAt(x, VIEW_TOP), 10) << x;
        EXPECT_EQ(pixelAt(x, 479), 10) << x;
    }
    EXPECT_EQ(pixelAt(197, 100), 0);
    EXPECT_EQ(pixelAt(201, 100), 0);
    EXPECT_EQ(pixelAt(199, VIEW_TOP - 1), 0);
}

TEST_F(WovenView, MirroredViewColumnZeroLandsOnTheRightEdge) {
    setViewport(0, VIEW_TOP, VIEWPORT_RIGHT, VIEWPORT_BOTTOM);
    viewState.drawFromRight = 1;
    viewState.drawingWeave = 1;
    setColour(9);
    paintVerticalYarn(0, 0, 0, 450, 1, 9, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(639, 100), 9);
    EXPECT_EQ(pixelAt(0, 100), 0);
    EXPECT_EQ(sample(199, 50), 2);
    EXPECT_EQ(sample(0, 50), 0);
    // Buffer column 0 shows view column 199, screen column 440.
    setColour(11);
    paintVerticalYarn(199, 0, 199, 450, 1, 11, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(440, 100), 11);
    EXPECT_EQ(sample(0, 50), 4);
    // A weft run over view columns 150..250 shows on screen 389..489 and is
    // recorded in buffer columns 0..49, those of screen columns 440..489.
    setColour(12);
    paintHorizontalYarn(150, 10, 250, 10, 2, 12, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(389, VIEW_TOP + 10), 12);
    EXPECT_EQ(pixelAt(489, VIEW_TOP + 11), 12);
    EXPECT_EQ(pixelAt(388, VIEW_TOP + 10), 0);
    EXPECT_EQ(pixelAt(490, VIEW_TOP + 10), 0);
    for (int c = 0; c <= 49; ++c) EXPECT_EQ(sample(c, 11), 13) << c;
    EXPECT_EQ(sample(50, 11), 0);
    // Without drawingWeave nothing is mirrored, whatever drawFromRight says.
    viewState.drawingWeave = 0;
    setColour(13);
    paintVerticalYarn(5, 0, 5, 450, 1, 13, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(5, 100), 13);
    EXPECT_EQ(sample(5, 50), 6);
}

TEST_F(WovenView, WeftRecordsOnlyInsideTheBuffer) {
    setViewport(0, VIEW_TOP, VIEWPORT_RIGHT, VIEWPORT_BOTTOM);
    setColour(12);
    // Starting at column 200: drawn, not recorded.
    paintHorizontalYarn(200, 10, 250, 10, 2, 12, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(200, VIEW_TOP + 10), 12);
    EXPECT_EQ(pixelAt(250, VIEW_TOP + 11), 12);
    for (int c = 0; c < SAMPLE_COLUMNS; ++c) EXPECT_EQ(sample(c, 10), 0) << c;
    // Starting inside: recorded up to column 199.
    paintHorizontalYarn(190, 20, 260, 20, 1, 12, mirroredWhileDrawing(viewState));
    EXPECT_EQ(sample(189, 20), 0);
    for (int c = 190; c < SAMPLE_COLUMNS; ++c) EXPECT_EQ(sample(c, 20), 13) << c;
    // Rows from 140 on are drawn but not recorded; the band's earlier rows are.
    paintHorizontalYarn(0, 138, 5, 138, 4, 14, mirroredWhileDrawing(viewState));
    EXPECT_EQ(sample(0, 138), 15);
    EXPECT_EQ(sample(0, 139), 15);
    EXPECT_EQ(pixelAt(0, VIEW_TOP + 141), 12);
    // An empty run draws and records nothing.
    setColour(9);
    paintHorizontalYarn(31, 60, 30, 60, 5, 9, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(30, VIEW_TOP + 60), 0);
    EXPECT_EQ(pixelAt(31, VIEW_TOP + 60), 0);
    EXPECT_EQ(sample(30, 60), 0);
    EXPECT_EQ(sample(31, 60), 0);
    // NO_SAMPLE draws without recording.
    paintHorizontalYarn(0, 70, 10, 70, 1, NO_SAMPLE, mirroredWhileDrawing(viewState));
    paintVerticalYarn(40, 0, 40, 10, 1, NO_SAMPLE, mirroredWhileDrawing(viewState));
    EXPECT_EQ(pixelAt(0, VIEW_TOP + 70), 9);
    EXPECT_EQ(pixelAt(40, VIEW_TOP + 5), 9);
    EXPECT_EQ(sample(0, 70), 0);
    EXPECT_EQ(sample(40, 0), 0);
}

TEST_F(WovenView, ANewDrawingStartsFromAClearBuffer) {
    std::memset(SampleBuffer, 7, SAMPLE_BYTES);
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    // Gap column 3, gap row 5: nothing drawn there in this drawing.
    EXPECT_EQ(sample(3, 5), 0);
}

TEST_F(WovenView, WithoutABufferEverythingIsDrawnAndNothingRecorded) {
    releaseSampleBuffer();
    ASSERT_EQ(SampleBuffer, nullptr);
    clearSampleBuffer();
    twillDraft();
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});
    EXPECT_EQ(compareScreen(false), "");
}

TEST_F(WovenView, StartUpWithoutMemoryForTheBufferSaysSoAndRunsOn) {
    platform::setAllocationHook([](std::size_t) { return false; });
    setTextWindow(1, 1, 30, 80);
    EXPECT_FALSE(setUpSampleBuffer());
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(SampleBuffer, nullptr);
    // The message is written in colour 5 from the top-left cell on.
    int messagePixels = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8 * 43; ++x) messagePixels += pixelAt(x, y) == 5;
    }
    EXPECT_GT(messagePixels, 100);
    EXPECT_TRUE(setUpSampleBuffer());
    EXPECT_NE(SampleBuffer, nullptr);
}

TEST_F(WovenView, ResetGivesTheBufferBack) {
    ASSERT_NE(SampleBuffer, nullptr);
    resetRenderer();
    EXPECT_EQ(SampleBuffer, nullptr);
    EXPECT_EQ(drawnEndCount, 0);
}

namespace {

// The passes drawn the slow way, one line and one run at a time through the
// yarn primitives into the current viewport, as the drawing is defined.
void lineByLineWarpPass() {
    const YarnGeometry& g = draftState.draft.yarn;
    drawnEndCount = static_cast<int16_t>(640 / (g.warpWidth + g.warpGap) + 15);
    for (int i = 0, x = 0; i < drawnEndCount; ++i, x += g.warpWidth + g.warpGap) {
        const int c = warpColorOf(draftState.draft, i);
        setColour(c);
        DrawnEnds[i].x = x;
        paintVerticalYarn(x, 0, x, 450, g.warpWidth, c, mirroredWhileDrawing(viewState));
    }
}

void lineByLineRuns(int y, int colour) {
    const int k = buildFloatRuns(draftState.draft.yarn.warpWidth);
    for (int j = 0; j < k; ++j) {
        paintHorizontalYarn(FloatRuns[j].start, y, FloatRuns[j].end, y, draftState.draft.yarn.weftWidth, colour,
                            mirroredWhileDrawing(viewState));
    }
}

void lineByLineWeftPass() {
    const YarnGeometry& g = draftState.draft.yarn;
    for (int p = 0; p < 450 / (g.weftWidth + g.weftGap) + 1; ++p) {
        const int c = weftColorOf(draftState.draft, p);
        setColour(c);
        computeRaisedEnds(draftState.draft, viewState.backView != 0, p);
        lineByLineRuns(p * (g.weftWidth + g.weftGap), c);
    }
}

void lineByLineGround() {
    const YarnGeometry& g = draftState.draft.yarn;
    for (int p = 0; p < 450 / (g.weftWidth + g.weftGap) + 10; ++p) {
        computePlainWeaveRow(p);
        lineByLineRuns(p * (g.weftWidth + g.weftGap), NO_SAMPLE);
    }
}

// Noise on the whole screen and in the buffer, so that a pixel a pass must
// leave alone shows when it is touched.
void fillWithNoise(unsigned seed) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            seed = seed * 1103515245u + 12345u;
            surface.screen.pixels[y][x] = static_cast<uint8_t>((seed >> 16) & 15);
        }
    }
    for (int i = 0; i < SAMPLE_BYTES; ++i) {
        seed = seed * 1103515245u + 12345u;
        SampleBuffer[i] = static_cast<uint8_t>((seed >> 16) % 17);
    }
}

struct Picture {
    std::vector<uint8_t> screen, sample;
    bool operator==(const Picture&) const = default;
};

Picture takePicture() {
    Picture p;
    p.screen.assign(&surface.screen.pixels[0][0], &surface.screen.pixels[0][0] + SCREEN_WIDTH * SCREEN_HEIGHT);
    p.sample.assign(SampleBuffer, SampleBuffer + SAMPLE_BYTES);
    return p;
}

}  // namespace

TEST_F(WovenView, PassesGiveExactlyThePixelsOfLineByLineDrawing) {
    struct Case {
        const char* name;
        int warpWidth, warpGap, weftWidth, weftGap;
        bool mirrored;
        bool back;
        int left, top, right, bottom;  // the canvas, and the viewport of the slow drawing
    } cases[] = {
        {"start-up geometry in the view", 3, 1, 5, 2, false, false, 0, 32, 679, 480},
        {"start-up geometry mirrored", 3, 1, 5, 2, true, false, 0, 32, 679, 480},
        {"densest, mirrored, back", 1, 0, 1, 0, true, true, 0, 32, 679, 480},
        {"no warp gap", 4, 0, 2, 3, false, false, 0, 32, 679, 480},
        {"at the screen's top-left corner", 2, 3, 3, 1, false, false, 0, 0, 600, 400},
        {"small canvas, mirrored", 5, 2, 4, 4, true, false, 100, 200, 300, 260},
        {"zero warp width draws no warp", 0, 3, 2, 2, false, false, 0, 32, 679, 480},
        {"thick zoomed yarns", 60, 20, 100, 40, true, true, 0, 32, 679, 480},
    };
    for (const Case& c : cases) {
        for (int pass = 0; pass < 2; ++pass) {
            resetProgramRecords();
            twillDraft();
            twillColours();
            setGeometry(c.warpWidth, c.warpGap, c.weftWidth, c.weftGap);
            viewState.drawingWeave = c.mirrored ? 1 : 0;
            viewState.drawFromRight = 1;
            viewState.backView = c.back ? 1 : 0;
            setViewport(c.left, c.top, c.right, c.bottom);
            fillWithNoise(17);
            if (pass == 0) {
                Canvas canvas = screenCanvas(c.left, c.top, c.right, c.bottom);
                const YarnGeometry& yarn = draftState.draft.yarn;
                drawWarpPass(draftState.draft, yarn, c.mirrored, canvas, SampleBuffer);
                drawWeftPass(draftState.draft, yarn, {c.back, c.mirrored}, canvas, SampleBuffer);
                drawPlainWeaveGround(yarn, 14, c.mirrored, canvas);
            } else {
                lineByLineWarpPass();
                lineByLineWeftPass();
                setColour(14);
                lineByLineGround();
            }
            static Picture fast;
            if (pass == 0) {
                fast = takePicture();
            } else {
                const Picture slow = takePicture();
                EXPECT_TRUE(fast.screen == slow.screen) << c.name;
                EXPECT_TRUE(fast.sample == slow.sample) << c.name;
            }
        }
    }
}

namespace {

// The whole cloth worked out the plain way, straight from the rules of the
// drawing and from nothing the renderer computes: every end a band of
// vertical lines over view rows 0..450, then every pick's float runs (built
// from its own drawdown) as a band of horizontal lines, pixel by pixel onto
// a canvas `width` x `height` (stride = width), with the sample buffer.
struct Reference {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> sample;
};

int referenceListColour(const Draft& draft, const uint8_t* list, int position, int fallback) {
    if (draft.multiColors == 0 || list[0] == 0) return fallback;
    return list[position % list[0] + 1];
}

Reference referenceCloth(const Draft& draft, const YarnGeometry& g, const WeaveFlags& flags, int width, int height) {
    Reference r{std::vector<uint8_t>(static_cast<size_t>(width) * height, 0), std::vector<uint8_t>(SAMPLE_BYTES, 0)};
    auto put = [&](int x, int y, int colour) {
        const int column = flags.mirrored ? 639 - x : x;
        if (column >= 0 && column < width && y >= 0 && y < height) {
            r.pixels[static_cast<size_t>(y) * width + column] = static_cast<uint8_t>(colour & 15);
        }
    };
    auto record = [&](int x, int y, int value) {
        if (x < 0 || x >= 200 || y < 0 || y >= 140) return;
        r.sample[200 * y + (flags.mirrored ? 199 - x : x)] = static_cast<uint8_t>(value);
    };
    const int warpPitch = std::max(g.warpWidth + g.warpGap, 1);
    const int ends = std::min(640 / warpPitch + 15, 655);
    for (int i = 0; i < ends; ++i) {
        const int colour = referenceListColour(draft, draft.warpColors.data(), i, 8);
        for (int k = 0; k < g.warpWidth; ++k) {
            for (int y = 0; y <= 450; ++y) {
                put(i * warpPitch + k, y, colour);
                record(i * warpPitch + k, y, colour - 7);
            }
        }
    }
    const int threads = std::max<int>(draft.threading[0], 1);
    const int rows = std::max<int>(draft.treadling[0][0], 1);
    const int weftPitch = std::max(g.weftWidth + g.weftGap, 1);
    for (int pick = 0; pick < 450 / weftPitch + 1; ++pick) {
        const int colour = referenceListColour(draft, draft.weftColors.data(), pick, 15);
        const int row = pick % rows + 1;
        std::vector<bool> raised(ends);
        for (int i = 0; i < ends; ++i) {
            const int harness = draft.threading[i % threads + 1];
            bool up = false;
            for (int pedal = 1; pedal <= 16; ++pedal) {
                up = up || (draft.treadling[row][pedal] != 0 && harness >= 1 && harness <= 16 &&
                            draft.tieUp[harness][pedal] != 0);
            }
            raised[i] = up != flags.backView;
        }
        // The runs: the weft is cut over every raised end between the first
        // and the last, whose raised state moves only the outer ends.
        std::vector<std::pair<int, int>> runs;
        int start = raised[0] ? g.warpWidth : 0;
        for (int i = 1; i < ends - 1; ++i) {
            if (!raised[i]) continue;
            runs.emplace_back(start, i * warpPitch - 1);
            start = i * warpPitch + g.warpWidth;
        }
        const int last = (ends - 1) * warpPitch;
        runs.emplace_back(start, raised[ends - 1] ? last - 1 : last + g.warpWidth - 1);
        for (const auto& [first, end] : runs) {
            for (int k = 0; k < g.weftWidth; ++k) {
                const int y = pick * weftPitch + k;
                for (int x = first; x <= end; ++x) {
                    put(x, y, colour);
                    if (first < 200) record(x, y, colour + 1);
                }
            }
        }
    }
    return r;
}

// A random draft: any threading and treadling lengths, any harness including
// none, sparse ties and pedals, colour lists of any length or none.
Draft randomDraft(std::mt19937& random) {
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Draft d{};
    d.multiColors = static_cast<uint8_t>(below(4) != 0);
    const int ends = below(5) == 0 ? below(256) : below(30);
    d.threading[0] = static_cast<uint8_t>(ends);
    for (int e = 1; e <= std::max(ends, 1); ++e) d.threading[e] = static_cast<uint8_t>(below(17));
    const int harnesses = 1 + below(16), pedals = 1 + below(16);
    for (int h = 1; h <= harnesses; ++h) {
        for (int p = 1; p <= pedals; ++p) d.tieUp[h][p] = static_cast<int16_t>(below(3) == 0 ? 1 - 2 * below(2) : 0);
    }
    const int picks = below(5) == 0 ? below(255) : below(30);
    d.treadling[0][0] = static_cast<uint8_t>(picks);
    for (int row = 1; row <= std::max(picks, 1); ++row) {
        for (int p = 1; p <= pedals; ++p) d.treadling[row][p] = static_cast<uint8_t>(below(4) == 0);
    }
    d.warpColors[0] = static_cast<uint8_t>(below(12));
    for (int i = 1; i <= d.warpColors[0]; ++i) d.warpColors[i] = static_cast<uint8_t>(8 + below(8));
    d.weftColors[0] = static_cast<uint8_t>(below(12));
    for (int i = 1; i <= d.weftColors[0]; ++i) d.weftColors[i] = static_cast<uint8_t>(8 + below(8));
    d.yarn = {static_cast<int16_t>(below(7)), static_cast<int16_t>(1 + below(12)), static_cast<int16_t>(below(7)),
              static_cast<int16_t>(1 + below(12))};
    return d;
}

}  // namespace

TEST(WovenCloth, EveryPixelIsWhatThePlainDrawingGivesForManyRandomDrafts) {
    std::mt19937 random(20261216);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    struct Size {
        int width, height;
    } sizes[] = {{640, 448}, {640, 448}, {640, 448}, {333, 100}, {720, 470}};
    constexpr int GUARD = 8;
    for (int round = 0; round < 400; ++round) {
        const Draft draft = randomDraft(random);
        // A level the Display menu can reach for the draft's yarn, mostly
        // near 100%; now and then the densest yarn, or gaps below zero that
        // lay neighbouring yarns over each other.
        YarnGeometry yarn = draft.yarn;
        const int lowest = lowestZoom(yarn);
        int zoom = below(3) == 0 ? 0 : below(6) == 0 ? lowest + below(MAX_ZOOM - lowest + 1) : lowest + below(1 - lowest + 3);
        if (below(12) == 0) yarn = {0, 1, 0, 1};
        if (below(20) == 0) yarn = {static_cast<int16_t>(-below(3)), static_cast<int16_t>(3 + below(4)),
                                    static_cast<int16_t>(-below(3)), static_cast<int16_t>(3 + below(4))};
        yarn = zoomedGeometry(yarn, zoom);
        const WeaveFlags flags{below(2) == 1, below(2) == 1};
        const Size size = sizes[below(5)];
        OwnPicture picture(size.width, size.height, size.width + GUARD, 0xEE);
        std::memset(picture.sample.data(), 0x77, SAMPLE_BYTES);
        drawWovenCloth(draft, yarn, flags, picture.canvas, picture.sample.data());
        const Reference expected = referenceCloth(draft, yarn, flags, size.width, size.height);
        const std::string name = "round " + std::to_string(round) + ", yarn " + std::to_string(yarn.warpGap) + " " +
                                 std::to_string(yarn.warpWidth) + " " + std::to_string(yarn.weftGap) + " " +
                                 std::to_string(yarn.weftWidth) + (flags.backView ? ", back" : "") +
                                 (flags.mirrored ? ", mirrored" : "");
        std::string difference;
        for (int y = 0; y < size.height && difference.empty(); ++y) {
            for (int x = 0; x < size.width + GUARD; ++x) {
                const int want = x < size.width ? expected.pixels[static_cast<size_t>(y) * size.width + x] : 0xEE;
                if (picture.at(x, y) != want) {
                    difference = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                 std::to_string(picture.at(x, y)) + ", expected " + std::to_string(want);
                    break;
                }
            }
        }
        ASSERT_EQ(difference, "") << name;
        ASSERT_TRUE(picture.sample == expected.sample) << name;
    }
}
