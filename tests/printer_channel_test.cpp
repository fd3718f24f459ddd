// The Print command and the printer channel, on whole print jobs written to a
// file: which printouts the printer settings choose and in what order, the
// page headers, the end of a page, a printer that is not ready, a printer
// that fails while it prints, and Esc.
#include <gtest/gtest.h>

#include "platform/memory.h"
#include "platform/platform.h"
#include "print/print_command.h"
#include "print/printer_channel.h"
#include "print/printer_settings.h"
#include "print_jobs.h"
#include "render/sample_buffer.h"
#include "render/view_state.h"
#include "screen_checks.h"
#include "shell/critical_error.h"
#include "ui/surface.h"

namespace {

// The Files menu's box while it prints: rows 2..10, columns 64..79.
constexpr int BOX_TOP = 2;
constexpr int BOX_LEFT = 64;

const PrinterBytes EJECT = "\x1b&l0H";
const PrinterBytes GRAPHIC_START = "\x1b*rB\x1b*t150R\x1b&a0C\x1b*r1A";
const PrinterBytes SAMPLE_START = "\x1b*t300R\x1b&a15C\x1b*r1A";
const PrinterBytes REPORT_TITLE = "THREADING";

int faultReports = 0;
bool countingHandler(int code) {
    ++faultReports;
    return criticalErrorHandler(code);
}

class PrintCommandTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setStraightDraft(draftState.draft);
        ASSERT_TRUE(allocateSampleBuffer());
        faultReports = 0;
        platform::setDeviceFaultHandler(countingHandler);
        setTextWindow(BOX_TOP, BOX_LEFT, 10, 79);
    }
    void TearDown() override {
        platform::setDeviceFaultHandler(nullptr);
        platform::setAllocationHook(nullptr);
        releaseSampleBuffer();
        HeadlessTest::TearDown();
    }

    // One print command on the program's draft to the target's printer; what
    // the printer received. The command's job stays in `job`.
    PrinterBytes print() {
        job = programPrintJob(nullptr);
        EXPECT_EQ(printDraft(job, draftState.draft, SampleBuffer, printerSettings, platform::openPrinterSink), 1);
        EXPECT_EQ(printerStatus.printerOk, 1);
        EXPECT_EQ(job.keepPrinting, 1);
        return printer.bytes();
    }

    // Text at a row and column of the Files menu's box.
    bool boxShows(int row, int column, const char* text, const char* colour) {
        return cellsShow(BOX_TOP + row - 1, BOX_LEFT + column - 1, text, colour);
    }

    bool noticeShown() { return boxShows(5, 2, "PRINTER  ", "5") && boxShows(6, 2, "ERROR    ", "5"); }

    PrinterFile printer;
    PrintJob job = programPrintJob(nullptr);
};

TEST_F(PrintCommandTest, PlainPrinterGetsTheTextReportOnlyWithoutAnyEscapeByte) {
    setPrinterFlags(0, 1, 1, 1);
    const PrinterBytes bytes = print();
    EXPECT_EQ(bytes.find('\x1b'), PrinterBytes::npos);
    // Header, the blank and two title lines, the 44 list lines of a short
    // draft, the form feed.
    ASSERT_EQ(bytes.size(), 150u + 3 * 75 + 44 * 75 + 1);
    EXPECT_EQ(bytes.substr(0, 150), plainHeader("", 1));
    EXPECT_EQ(bytes.substr(2, 43), PrinterBytes(43, ' '));
    EXPECT_NE(bytes.find(REPORT_TITLE), PrinterBytes::npos);
    EXPECT_EQ(bytes.back(), '\f');
    EXPECT_EQ(countOf(bytes, "\f"), 1u);
    // The menu showed the busy state and no notice.
    EXPECT_TRUE(boxShows(5, 2, "PRINTING", "4"));
    EXPECT_TRUE(boxShows(2, 2, "New ", "1"));
    EXPECT_TRUE(boxShows(7, 2, "eXit Tavelin", "1"));
    EXPECT_FALSE(noticeShown());
}

TEST_F(PrintCommandTest, HpPrinterWithNothingChosenGetsOnlyThePageEject) {
    setPrinterFlags(1, 0, 0, 0);
    EXPECT_EQ(print(), EJECT);
}

TEST_F(PrintCommandTest, PrintoutsFollowTheSettingsInTheirFixedOrder) {
    struct Case {
        int graphic, sample, numeric;
        std::vector<PrinterBytes> printouts;
    };
    const Case cases[] = {
        {1, 1, 1, {GRAPHIC_START, SAMPLE_START, REPORT_TITLE}},
        {1, 0, 0, {GRAPHIC_START}},
        {0, 1, 0, {SAMPLE_START}},
        {0, 0, 1, {REPORT_TITLE}},
        {0, 1, 1, {SAMPLE_START, REPORT_TITLE}},
        {1, 0, 1, {GRAPHIC_START, REPORT_TITLE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "graphic " << c.graphic << " sample " << c.sample << " numeric " << c.numeric);
        setPrinterFlags(1, c.graphic, c.sample, c.numeric);
        const PrinterBytes bytes = print();
        ASSERT_EQ(bytes.substr(0, 5), EJECT);
        // Each printout has its page header and its end of page, in order.
        size_t at = 5;
        for (size_t i = 0; i < c.printouts.size(); ++i) {
            const PrinterBytes header = plainHeader("", static_cast<int>(i) + 1);
            ASSERT_EQ(bytes.substr(at, 150), header);
            const size_t found = bytes.find(c.printouts[i], at);
            ASSERT_NE(found, PrinterBytes::npos);
            at = bytes.find("\x1b*rB\f", found);
            ASSERT_NE(at, PrinterBytes::npos);
            at += 5;
        }
        EXPECT_EQ(at, bytes.size());
        for (const PrinterBytes& kind : {GRAPHIC_START, SAMPLE_START, REPORT_TITLE})
            EXPECT_EQ(countOf(bytes, kind), static_cast<size_t>(std::count(c.printouts.begin(), c.printouts.end(), kind)));
    }
}

TEST_F(PrintCommandTest, WeaveSampleHeaderShowsZoomAndSide) {
    struct Case {
        int zoom, shownZoom, shownBack;
        std::string fromByte13;
    };
    const Case cases[] = {
        {2, 2, 1, "300%   back of weaving"},
        {2, 2, 0, "300%                   "},
        {0, 0, 1, "back of weaving        "},
        {-2, -2, 0, "33%                    "},
        // The percentage is that of the current level, as the Display menu
        // shows it, once the cloth has been drawn zoomed at all.
        {4, 2, 0, "500%                   "},
        {2, 0, 0, "                       "},
    };
    std::strcpy(draftState.fileName, "abc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromByte13);
        viewState.zoom = static_cast<int8_t>(c.zoom);
        viewState.shownZoom = static_cast<int8_t>(c.shownZoom);
        viewState.shownBack = static_cast<uint8_t>(c.shownBack);
        setPrinterFlags(1, 1, 1, 0);
        const PrinterBytes bytes = print();
        // The graphic draft's plain header carries the name and page only.
        ASSERT_EQ(bytes.substr(5, 150), plainHeader("abc", 1));
        const size_t sample = bytes.find(SAMPLE_START);
        ASSERT_NE(sample, PrinterBytes::npos);
        const PrinterBytes header = bytes.substr(sample - 150, 150);
        PrinterBytes expected = plainHeader("abc", 2);
        expected.replace(13, c.fromByte13.size(), c.fromByte13);
        EXPECT_EQ(header, expected);
    }
}

TEST_F(PrintCommandTest, EveryCommandStartsAtPageOne) {
    setThreading(draftState.draft, 120, [](int end) { return 1 + end % 4; });
    setPrinterFlags(0, 1, 1, 1);
    for (int command = 0; command < 2; ++command) {
        const PrinterBytes bytes = print();
        for (int page = 1; page <= 3; ++page) EXPECT_EQ(countOf(bytes, plainHeader("", page)), 1u) << page;
        EXPECT_EQ(bytes.substr(0, 150), plainHeader("", 1));
        EXPECT_EQ(countOf(bytes, "\f"), 3u);
        EXPECT_EQ(job.pageNumber, 3);
    }
}

TEST_F(PrintCommandTest, PrinterThatCannotBeOpenedGetsNothingAndTheNoticeShows) {
    platform::setPrinterTarget(printer.path() + "/missing/printer.prn");
    setPrinterFlags(1, 1, 1, 1);
    EXPECT_EQ(printDraft(3, BOX_TOP, BOX_LEFT, 10, 79), 1);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(faultReports, 0);
    EXPECT_EQ(printerStatus.printerOk, 1);
    EXPECT_TRUE(readFileBytes(printer.path()).empty());
}

TEST_F(PrintCommandTest, WriteFaultStopsAtTheFirstFailedWriteAndIsReported) {
    platform::setPrinterTarget("/dev/full");
    for (int hp : {0, 1}) {
        SCOPED_TRACE(hp);
        faultReports = 0;
        setPrinterFlags(hp, 1, 1, 1);
        print();
        EXPECT_EQ(faultReports, 1);
        EXPECT_TRUE(noticeShown());
    }
}

// A printer that takes its first `accepted` writes and refuses the rest, and
// may refuse the job at its close, without a word to the critical-error
// handler: the command has only the printer's answers to go by.
class RefusingPrinter : public platform::PrinterSink {
public:
    RefusingPrinter(int writesTaken, bool refusesClose, int& writesSeen)
        : accepted(writesTaken), refuseClose(refusesClose), writes(writesSeen) {}
    bool write(const void*, std::size_t) override { return ++writes <= accepted; }
    bool close() override { return !refuseClose; }

private:
    int accepted;
    bool refuseClose;
    int& writes;
};

TEST_F(PrintCommandTest, TheCommandLearnsOfAFailureFromItsOwnPrinter) {
    struct Case {
        const char* name;
        int accepted;
        bool refuseClose;
        int writes;  // the writes the printer saw; -1 for the whole job
    };
    // The eject and the first header are taken, the graphic draft's first
    // command is refused and nothing follows it; or the whole job is written
    // and refused at the close.
    const Case cases[] = {{"refused write", 2, false, 3}, {"refused job", 1 << 20, true, -1}};
    setPrinterFlags(1, 1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTextWindow();
        int writes = 0;
        job = programPrintJob(nullptr);
        const PrinterOpener open = [&] { return std::make_unique<RefusingPrinter>(c.accepted, c.refuseClose, writes); };
        EXPECT_EQ(printDraft(job, draftState.draft, SampleBuffer, printerSettings, open), 1);
        if (c.writes >= 0) EXPECT_EQ(writes, c.writes);
        else EXPECT_GT(writes, 140);  // the weave sample's row blocks alone are 140
        EXPECT_TRUE(noticeShown());
        EXPECT_EQ(faultReports, 0);
        EXPECT_EQ(job.printerOk, 1);
        EXPECT_EQ(job.keepPrinting, 1);
    }
}

TEST_F(PrintCommandTest, EscInTheGraphicDraftSkipsTheRestOfThisCommandOnly) {
    setPrinterFlags(1, 1, 1, 1);
    feed("key Esc\n");
    backend().waitForInput();
    const PrinterBytes stopped = print();
    EXPECT_EQ(countOf(stopped, GRAPHIC_START), 1u);
    EXPECT_EQ(countOf(stopped, SAMPLE_START), 0u);
    EXPECT_EQ(countOf(stopped, REPORT_TITLE), 0u);
    EXPECT_EQ(stopped.substr(stopped.size() - 5), "\x1b*rB\f");
    EXPECT_FALSE(noticeShown());

    const PrinterBytes next = print();
    EXPECT_EQ(countOf(next, GRAPHIC_START), 1u);
    EXPECT_EQ(countOf(next, SAMPLE_START), 1u);
    EXPECT_EQ(countOf(next, REPORT_TITLE), 1u);
}

TEST_F(PrintCommandTest, HeaderWithoutMemoryIsSkippedAndItsPageNumberUsedUp) {
    setThreading(draftState.draft, 60, [](int end) { return 1 + end % 4; });
    setPrinterFlags(0, 1, 1, 1);
    platform::setAllocationHook([](std::size_t size) { return size != 150; });
    const PrinterBytes bytes = print();
    platform::setAllocationHook(nullptr);
    EXPECT_EQ(bytes.find("page"), PrinterBytes::npos);
    EXPECT_EQ(bytes.substr(0, 75), PrinterBytes(75, ' ').replace(73, 2, "\r\n"));
    EXPECT_EQ(countOf(bytes, "\f"), 2u);
    EXPECT_EQ(job.pageNumber, 2);
}

}  // namespace
