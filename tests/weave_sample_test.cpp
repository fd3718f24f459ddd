// The weave sample: the sample picture as PCL raster rows, the dot pattern of
// each pixel from warp or weft and the brightness of its colour, the progress,
// Esc, and the printouts without a sample buffer or a row block.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory.h"
#include "platform/platform.h"
#include "print/printer_settings.h"
#include "print/weave_sample.h"
#include "capture_printer.h"
#include "print_jobs.h"
#include "render/sample_buffer.h"
#include "screen_checks.h"
#include "ui/surface.h"

namespace {

const PrinterBytes START = "\x1b*t300R\x1b&a15C\x1b*r1A";
const PrinterBytes END = "\x1b*rB";
const PrinterBytes ROW = "\x1b*b200W";
constexpr int BOX_TOP = 2;
constexpr int BOX_LEFT = 64;

class WeaveSampleTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(allocateSampleBuffer());
        setTextWindow(BOX_TOP, BOX_LEFT, 10, 79);
    }
    void TearDown() override {
        platform::setAllocationHook(nullptr);
        platform::setDeviceFaultHandler(nullptr);
        releaseSampleBuffer();
        HeadlessTest::TearDown();
    }
    PrinterBytes print() {
        return printer.capture([](PrintJob& job) {
            printWeaveSample(job, SampleBuffer, draftState.draft.palette, printerSettings.graphicTieUpOn != 0);
        });
    }
    // Data byte `column` of dot row `dotRow` of buffer row `row`.
    static uint8_t dotsAt(const PrinterBytes& bytes, int row, int dotRow, int column) {
        return static_cast<uint8_t>(bytes[START.size() + (8 * row + dotRow) * 207 + ROW.size() + column]);
    }
    PrinterFile printer;
};

TEST_F(WeaveSampleTest, EmptyPictureIs1120BlankRasterRows) {
    PrinterBytes expected = START;
    for (int row = 0; row < 1120; ++row) expected += ROW + PrinterBytes(200, '\0');
    expected += END;
    EXPECT_EQ(print(), expected);
    EXPECT_EQ(printer.job.keepPrinting, 1);
}

TEST_F(WeaveSampleTest, EachPixelIsACellOfItsColoursPattern) {
    draftState.draft.palette[0] = {0, 0, 0};
    draftState.draft.palette[7] = {63, 63, 63};
    draftState.draft.palette[3] = {20, 20, 20};  // s = 60: level 7
    struct Case {
        int value;
        uint8_t dots[8];
    };
    const Case cases[] = {
        {9, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},   // weft, black
        {1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},   // warp, black
        {8, {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00}},   // warp, white
        {16, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00}},  // weft, white
        {12, {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}},  // weft, level 7
        {4, {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}},   // warp, level 7
    };
    // The cases stand in row 5 from column 10 on, and again in the last row
    // at the last columns.
    for (int i = 0; i < 6; ++i) {
        SampleBuffer[SAMPLE_COLUMNS * 5 + 10 + i] = static_cast<uint8_t>(cases[i].value);
        SampleBuffer[SAMPLE_BYTES - 6 + i] = static_cast<uint8_t>(cases[i].value);
    }
    const PrinterBytes bytes = print();
    ASSERT_EQ(bytes.size(), START.size() + 1120 * 207 + END.size());
    for (int i = 0; i < 6; ++i) {
        for (int dotRow = 0; dotRow < 8; ++dotRow) {
            SCOPED_TRACE(testing::Message() << "value " << cases[i].value << " dot row " << dotRow);
            EXPECT_EQ(dotsAt(bytes, 5, dotRow, 10 + i), cases[i].dots[dotRow]);
            EXPECT_EQ(dotsAt(bytes, 139, dotRow, 194 + i), cases[i].dots[dotRow]);
            EXPECT_EQ(dotsAt(bytes, 5, dotRow, 9), 0);
            EXPECT_EQ(dotsAt(bytes, 4, dotRow, 10 + i), 0);
        }
    }
    // A palette change shows in the next print.
    draftState.draft.palette[0] = {63, 63, 0};  // s = 126: level 3
    const PrinterBytes lighter = print();
    EXPECT_EQ(dotsAt(lighter, 5, 0, 10), 0xAA);
    EXPECT_EQ(dotsAt(lighter, 5, 1, 10), 0x00);
    EXPECT_EQ(dotsAt(lighter, 5, 4, 10), 0x55);
}

TEST_F(WeaveSampleTest, ShadeLevelFollowsTheSumOfTheLevels) {
    const int bounds[][2] = {{0, 10},   {9, 10},   {10, 9},   {19, 9},  {20, 8},  {44, 8},  {45, 7},
                             {63, 7},   {64, 6},   {81, 6},   {82, 5},  {103, 5}, {104, 4}, {119, 4},
                             {120, 3},  {141, 3},  {142, 2},  {166, 2}, {167, 1}, {189, 1}};
    for (const auto& bound : bounds) {
        const int s = bound[0];
        const PaletteEntry colour = {uint8_t(std::min(s, 63)), uint8_t(std::clamp(s - 63, 0, 63)),
                                     uint8_t(std::max(s - 126, 0))};
        EXPECT_EQ(shadeLevel(colour), bound[1]) << "s = " << s;
    }
}

// The progress shown while row 0 and row 139 are sent: the printer looks at
// the screen at each write.
std::vector<std::string> progressSeen;
void lookAtProgress() {
    // "10%" would also pass for "0%" one column further right.
    for (const char* text : {"10%    ", "99%    ", "0%    "}) {
        const int column = text[1] == '%' ? 3 : 2;
        if (cellsShow(BOX_TOP + 5, BOX_LEFT + column - 1, text, "4")) {
            progressSeen.push_back(text);
            return;
        }
    }
    progressSeen.push_back("");
}

TEST_F(WeaveSampleTest, ProgressCountsOnFromTheGraphicDraft) {
    for (int graphic : {0, 1}) {
        SCOPED_TRACE(graphic);
        printerSettings.graphicTieUpOn = static_cast<uint8_t>(graphic);
        progressSeen.clear();
        std::string bytes;
        CapturePrinter watching(bytes, lookAtProgress);
        PrintJob job = programPrintJob(&watching);
        printWeaveSample(job, SampleBuffer, draftState.draft.palette, printerSettings.graphicTieUpOn != 0);
        // Two commands, 140 rows, the end of raster graphics.
        ASSERT_EQ(progressSeen.size(), 143u);
        EXPECT_EQ(progressSeen[2], graphic ? "10%    " : "0%    ");
        EXPECT_EQ(progressSeen[141], "99%    ");
        EXPECT_TRUE(cellsShow(BOX_TOP + 7, BOX_LEFT + 1, "press <esc> to", "4"));
        EXPECT_TRUE(cellsShow(BOX_TOP + 8, BOX_LEFT + 1, "stop printing ", "4"));
    }
}

TEST_F(WeaveSampleTest, EscStopsBeforeTheNextRow) {
    feed("key Esc\n");
    backend().waitForInput();
    EXPECT_EQ(print(), START + END);
    EXPECT_EQ(printer.job.keepPrinting, 0);
}

TEST_F(WeaveSampleTest, OtherKeysAreUsedUpWithoutStopping) {
    feed("key 'x' Left\n");
    backend().waitForInput();
    EXPECT_EQ(print().size(), START.size() + 1120 * 207 + END.size());
    EXPECT_EQ(printer.job.keepPrinting, 1);
    EXPECT_FALSE(backend().keyWaiting());
}

TEST_F(WeaveSampleTest, WithoutBufferOrRowBlockOnlyTheCommandsAreSent) {
    struct Case {
        bool sampleBuffer;
        const char* message;
    };
    for (const Case& c : {Case{false, "INSUFFICIENT MEMORY TO PRINT GRAPHICS"},
                          Case{true, "NOT ENOUGH MEMORY FOR PRINTER BUFFER"}}) {
        SCOPED_TRACE(c.message);
        if (!c.sampleBuffer) releaseSampleBuffer();
        else ASSERT_TRUE(allocateSampleBuffer());
        platform::setAllocationHook([](std::size_t size) { return size != 1656; });
        EXPECT_EQ(print(), START + END);
        platform::setAllocationHook(nullptr);
        // The box is 16 columns wide; the message goes on below.
        EXPECT_TRUE(cellsShow(BOX_TOP, BOX_LEFT, std::string(c.message).substr(0, 16).c_str(), "5"));
        EXPECT_EQ(printer.job.keepPrinting, 1);
    }
}

}  // namespace
