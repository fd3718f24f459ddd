// Printouts as PDF files: every page of a print job comes out as a PDF page
// that, rasterised with pdftoppm at 150 dpi, shows the black dots a PCL
// printer would print for the same job bytes, laid out here by a small page
// model of its own; text is checked by character cells. Also: a PDF target
// that cannot be written, a document that cannot be made, and Esc.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/printer_port.h"
#include "print/pdf_printer.h"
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

namespace fs = std::filesystem;

constexpr int BOX_TOP = 2;
constexpr int BOX_LEFT = 64;
constexpr int DPI = 300;
constexpr int RENDER_DPI = 150;
constexpr int SCALE = DPI / RENDER_DPI;

// ---------------------------------------------------------------------------
// The page model of this test: a PCL printer in its reset state, Letter or A4
// in portrait, the logical page 75 (A4: 71) dots in from the left edge, a
// half-inch top margin, 10 characters per inch and 6 lines per inch, the
// first baseline 3/4 of a line under the top margin. Each page is a bitmap
// of 300-dpi dots and a list of character cells.

struct Sheet {
    int width, height, logicalLeft;
};
constexpr Sheet LETTER_SHEET = {2550, 3300, 75};
constexpr Sheet A4_SHEET = {2480, 3508, 71};

struct Cell {
    int left, baseline;  // dots; the cell spans 30 dots across, from 37.5 above the baseline to 12.5 below
    char character;
};

struct ModelPage {
    std::vector<uint8_t> dots;      // 1 = black, width × height
    std::vector<std::pair<int, int>> mustBeBlack;  // 150-dpi pixels a printer fills whole
    std::vector<Cell> cells;
};

struct Model {
    Sheet sheet;
    std::vector<ModelPage> pages;
};

Model modelOf(const PrinterBytes& job, const Sheet& sheet) {
    Model model{sheet, {}};
    const double firstBaseline = 150 + 37.5;
    double x = 0, y = firstBaseline;
    int resolution = 0, margin = 0;
    bool marked = false;
    ModelPage page;
    auto fresh = [&] {
        page = ModelPage{};
        page.dots.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);
        marked = false;
        x = 0;
        y = firstBaseline;
    };
    auto eject = [&] {
        if (marked) model.pages.push_back(page);
        fresh();
    };
    auto setDot = [&](int dx, int dy) {
        if (dx >= 0 && dy >= 0 && dx < sheet.width && dy < sheet.height)
            page.dots[static_cast<size_t>(dy) * sheet.width + dx] = 1;
    };
    fresh();
    size_t i = 0;
    while (i < job.size()) {
        const char byte = job[i++];
        if (byte == '\x1b') {
            size_t end = i + 2;
            while (end < job.size() && !(job[end] >= 'A' && job[end] <= 'Z')) ++end;
            const std::string command = job.substr(i, end + 1 - i);
            const int value = std::atoi(command.c_str() + 2);
            i = end + 1;
            const std::string kind = command.substr(0, 2) + command.back();
            if (kind == "&lH") {
                eject();
            } else if (kind == "*tR") {
                resolution = value;
            } else if (kind == "&aC") {
                x = value * 30;
            } else if (kind == "*pX") {
                x = value;
            } else if (kind == "*rA") {
                margin = static_cast<int>(x);
            } else if (kind == "*bW") {
                const int size = DPI / resolution;
                const int top = static_cast<int>(y);
                for (int b = 0; b < value; ++b) {
                    const auto data = static_cast<uint8_t>(job[i + b]);
                    for (int bit = 0; bit < 8; ++bit) {
                        if ((data & (0x80 >> bit)) == 0) continue;
                        const int left = sheet.logicalLeft + margin + (8 * b + bit) * size;
                        for (int dy = 0; dy < size; ++dy)
                            for (int dx = 0; dx < size; ++dx) setDot(left + dx, top + dy);
                        // A 150-dpi dot is one pixel of the 150-dpi rendering.
                        if (size == SCALE) page.mustBeBlack.push_back({left / SCALE, top / SCALE});
                    }
                }
                i += value;
                y += size;
                x = margin;
                marked = true;
            } else if (kind != "*rB") {
                ADD_FAILURE() << "the model does not know " << command;
            }
        } else if (byte == '\r') {
            x = 0;
        } else if (byte == '\n') {
            y += 50;
        } else if (byte == '\f') {
            eject();
        } else {
            marked = true;
            if (byte != ' ' && x + 30 <= sheet.width - 2 * sheet.logicalLeft)
                page.cells.push_back({sheet.logicalLeft + static_cast<int>(x), static_cast<int>(y * 2) / 2, byte});
            x += 30;
        }
    }
    if (marked) model.pages.push_back(page);
    // 300-dpi areas that cover a whole pixel of the rendering must come out black.
    for (ModelPage& p : model.pages)
        for (int py = 0; py < sheet.height / SCALE; ++py)
            for (int px = 0; px < sheet.width / SCALE; ++px) {
                bool whole = true;
                for (int d = 0; d < SCALE * SCALE && whole; ++d)
                    whole = p.dots[static_cast<size_t>(py * SCALE + d / SCALE) * sheet.width + px * SCALE + d % SCALE] != 0;
                if (whole) p.mustBeBlack.push_back({px, py});
            }
    return model;
}

// ---------------------------------------------------------------------------
// Rasterised PDF pages.

struct GreyPage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    bool dark(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[static_cast<size_t>(y) * width + x] < 128;
    }
};

GreyPage readPgm(const std::string& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    GreyPage page;
    int maximum = 0, consumed = 0;
    const std::string text(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 40));
    if (std::sscanf(text.c_str(), "P5 %d %d %d%n", &page.width, &page.height, &maximum, &consumed) != 3) return {};
    page.pixels.assign(bytes.begin() + consumed + 1, bytes.end());
    EXPECT_EQ(page.pixels.size(), static_cast<size_t>(page.width) * page.height);
    return page;
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pages of a PDF file rendered by pdftoppm at 150 dpi, in page order.
std::vector<GreyPage> rasterise(const std::string& pdf, const std::string& directory) {
    fs::create_directories(directory);
    EXPECT_EQ(run("pdftoppm -r 150 -gray '" + pdf + "' '" + directory + "/page'"), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().string());
    // pdftoppm pads the page numbers to one width, so names sort in page order.
    std::sort(names.begin(), names.end());
    std::vector<GreyPage> pages;
    for (const std::string& name : names) pages.push_back(readPgm(name));
    return pages;
}

// Compares one rendered page with the model's page; returns a description of
// the first differences, "" when they agree.
std::string differences(const GreyPage& rendered, const ModelPage& page, const Sheet& sheet) {
    const int width = sheet.width / SCALE, height = sheet.height / SCALE;
    // pdftoppm rounds the page size up to whole pixels.
    if (rendered.width < width || rendered.width > width + 1 || rendered.height < height ||
        rendered.height > height + 1)
        return "page size " + std::to_string(rendered.width) + " x " + std::to_string(rendered.height);
    // Where black may show: within a pixel of a printed dot, or in the cell
    // of a character.
    std::vector<uint8_t> allowed(static_cast<size_t>(width) * height, 0);
    auto allow = [&](int px, int py) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int ax = px + dx, ay = py + dy;
                if (ax >= 0 && ay >= 0 && ax < width && ay < height) allowed[static_cast<size_t>(ay) * width + ax] = 1;
            }
    };
    for (int dy = 0; dy < sheet.height; ++dy)
        for (int dx = 0; dx < sheet.width; ++dx)
            if (page.dots[static_cast<size_t>(dy) * sheet.width + dx] != 0) allow(dx / SCALE, dy / SCALE);
    auto cellPixels = [&](const Cell& cell, auto visit) {
        for (int py = (cell.baseline - 38) / SCALE; py <= (cell.baseline + 13) / SCALE; ++py)
            for (int px = cell.left / SCALE; px <= (cell.left + 30) / SCALE; ++px) visit(px, py);
    };
    for (const Cell& cell : page.cells) cellPixels(cell, allow);

    std::string report;
    int stray = 0, missing = 0, blankCells = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (rendered.dark(px, py) && allowed[static_cast<size_t>(py) * width + px] == 0 && stray++ < 3)
                report += "stray black at " + std::to_string(px) + "," + std::to_string(py) + "; ";
    for (const auto& [px, py] : page.mustBeBlack) {
        bool found = false;
        for (int d = 0; d < 9 && !found; ++d) found = rendered.dark(px + d % 3 - 1, py + d / 3 - 1);
        if (!found && missing++ < 3) report += "no black near " + std::to_string(px) + "," + std::to_string(py) + "; ";
    }
    for (const Cell& cell : page.cells) {
        int darkPixels = 0;
        cellPixels(cell, [&](int px, int py) { darkPixels += rendered.dark(px, py) ? 1 : 0; });
        if (darkPixels == 0 && blankCells++ < 3)
            report += std::string("blank cell of '") + cell.character + "' at " + std::to_string(cell.left) + "," +
                      std::to_string(cell.baseline) + "; ";
    }
    if (stray + missing + blankCells > 0)
        report += std::to_string(stray) + " stray, " + std::to_string(missing) + " missing, " +
                  std::to_string(blankCells) + " blank cells";
    return report;
}

// ---------------------------------------------------------------------------

PrinterBytes recordedJob;
int refusals = 0;

int recordingConverter(const void* job, std::size_t count, std::string& document) {
    recordedJob.assign(static_cast<const char*>(job), count);
    return convertPrintJob(job, count, document);
}

int refusingConverter(const void*, std::size_t, std::string&) {
    ++refusals;
    return 0;
}

class PdfPrintoutTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(allocateSampleBuffer());
        setTextWindow(BOX_TOP, BOX_LEFT, 10, 79);
        installPdfPrinter(PAPER_LETTER);
        platform::setPrintJobConverter(recordingConverter);
        recordedJob.clear();
        refusals = 0;
        platform::setDeviceFaultHandler(criticalErrorHandler);
    }
    void TearDown() override {
        platform::setDeviceFaultHandler(nullptr);
        installPdfPrinter(PAPER_LETTER);
        releaseSampleBuffer();
        platform::setPrinterTarget("");
        HeadlessTest::TearDown();
    }

    // One print command on the program's draft to the target's printer; its
    // job stays in `job`.
    void print() {
        job = programPrintJob(nullptr);
        EXPECT_EQ(printDraft(job, draftState.draft, SampleBuffer, printerSettings, platform::openPrinterSink), 1);
        EXPECT_EQ(printerStatus.printerOk, 1);
    }
    PrintJob job = programPrintJob(nullptr);

    bool noticeShown() {
        return cellsShow(BOX_TOP + 4, BOX_LEFT + 1, "PRINTER  ", "5") &&
               cellsShow(BOX_TOP + 5, BOX_LEFT + 1, "ERROR    ", "5");
    }

    // Every page of the PDF at `pdf` against the model of the recorded job.
    void expectSamePages(const std::string& pdf, const Sheet& sheet, const std::string& renderDirectory) {
        const Model model = modelOf(recordedJob, sheet);
        const std::vector<GreyPage> rendered = rasterise(pdf, renderDirectory);
        ASSERT_EQ(rendered.size(), model.pages.size());
        for (size_t p = 0; p < rendered.size(); ++p)
            EXPECT_EQ(differences(rendered[p], model.pages[p], sheet), "") << "page " << p + 1;
    }

    ScratchDirectory scratch;
};

// The weave sample buffer holds every value in stripes, on a palette from
// black to white, so that both the solid and the sparse patterns print.
void fillSample() {
    for (int row = 0; row < SAMPLE_ROWS; ++row)
        for (int column = 0; column < SAMPLE_COLUMNS; ++column)
            SampleBuffer[row * SAMPLE_COLUMNS + column] = static_cast<uint8_t>((row / 5 + column / 9) % 17);
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        const auto level = static_cast<uint8_t>(entry * 9);
        draftState.draft.palette[entry] = {level, level, level};
    }
}

void setLargeDraft(Draft& draft) {
    clearDraft(draft);
    setThreading(draft, 200, [](int end) { return 1 + (end * 5) % 16; });
    draft.tieUp[0][0] = 16;
    for (int h = 1; h <= 16; ++h)
        for (int p = 1; p <= 16; ++p) draft.tieUp[h][p] = (h + p) % 3 == 0 ? 1 : 0;
    draft.treadling[0][0] = 170;
    for (int pick = 1; pick <= 170; ++pick) {
        draft.treadling[pick][1 + pick % 16] = 1;
        draft.treadling[pick][1 + (pick * 7) % 16] = 1;
    }
    draft.multiColors = 1;
    for (int i = 0; i < 200; ++i) draft.warpColors[i] = static_cast<uint8_t>(8 + i % 8);
    for (int i = 0; i < 170; ++i) draft.weftColors[i] = static_cast<uint8_t>(8 + (i / 3) % 8);
}

}  // namespace

TEST_F(PdfPrintoutTest, EveryPageShowsWhatAPclPrinterPrintsForTheSameJob) {
    struct Case {
        const char* name;
        bool large;
        int hp, graphic, sample, numeric;
        bool back, zoomed, a4;
        size_t pages;
    } cases[] = {
        {"small", false, 1, 1, 1, 1, false, false, false, 3},
        {"large", true, 1, 1, 0, 1, false, false, false, 10},
        {"sample-back-zoomed", false, 1, 0, 1, 0, true, true, false, 1},
        {"text-only", true, 0, 1, 1, 1, false, false, false, 5},
        {"a4", false, 1, 1, 1, 1, true, false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.large) {
            setLargeDraft(draftState.draft);
        } else {
            setStraightDraft(draftState.draft);
        }
        fillSample();
        std::snprintf(draftState.fileName, sizeof draftState.fileName, "%s", c.large ? "LARGE" : "SMALL");
        setPrinterFlags(c.hp, c.graphic, c.sample, c.numeric);
        viewState.shownBack = c.back ? 1 : 0;
        viewState.shownZoom = c.zoomed ? 1 : 0;
        installPdfPrinter(c.a4 ? PAPER_A4 : PAPER_LETTER);
        platform::setPrintJobConverter(recordingConverter);
        const std::string pdf = scratch.path(std::string(c.name) + ".pdf");
        platform::setPrinterTarget(pdf);
        print();
        EXPECT_FALSE(noticeShown());
        ASSERT_FALSE(recordedJob.empty());
        EXPECT_EQ(modelOf(recordedJob, c.a4 ? A4_SHEET : LETTER_SHEET).pages.size(), c.pages);
        expectSamePages(pdf, c.a4 ? A4_SHEET : LETTER_SHEET, scratch.path(std::string(c.name) + "-pages"));
    }
    // The small draft's pages as pictures to look at: the grid, the weave
    // sample and the text report.
    const std::string pictures = testOutputDirectory("pdf_pages");
    EXPECT_EQ(run("pdftoppm -r 150 -png '" + scratch.path("small.pdf") + "' '" + pictures + "/small'"), 0);
    fs::copy_file(scratch.path("small.pdf"), pictures + "/small.pdf", fs::copy_options::overwrite_existing);
}

TEST_F(PdfPrintoutTest, TargetThatCannotBeWrittenIsAPrinterErrorAndTheOldFileStays) {
    setStraightDraft(draftState.draft);
    setPrinterFlags(1, 1, 0, 1);
    const std::string old = scratch.path("old.pdf");
    writeFileBytes(old, {'o', 'l', 'd'});
    fs::create_directories(scratch.path("folder.pdf"));
    struct Case {
        std::string target;
        bool converterRefuses;
    } cases[] = {
        {"pdf:" + scratch.path("missing/out.pdf"), false},  // no such directory
        {scratch.path("folder.pdf"), false},                // a directory is never replaced
        {"pdf:/dev/null", false},                           // nor a device
        {"pdf:", false},
        {"pdf:" + old, true},                               // the document cannot be made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        clearTextWindow();
        platform::setPrintJobConverter(c.converterRefuses ? refusingConverter : recordingConverter);
        platform::setPrinterTarget(c.target);
        print();
        EXPECT_TRUE(noticeShown());
        EXPECT_EQ(job.keepPrinting, 1);
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(bytesOfFile(old), "old");
    EXPECT_FALSE(fs::exists(scratch.path("missing")));
    EXPECT_TRUE(fs::is_directory(scratch.path("folder.pdf")));
    // Nothing but what was there before: no temporary file stays behind.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(scratch.path())) ++entries;
    EXPECT_EQ(entries, 2u);
}

TEST_F(PdfPrintoutTest, EscMakesAWholeDocumentOfThePagesThePrinterWouldPrint) {
    setStraightDraft(draftState.draft);
    fillSample();
    setPrinterFlags(1, 0, 1, 1);
    const std::string pdf = scratch.path("out.pdf");
    writeFileBytes(pdf, {'o', 'l', 'd'});
    platform::setPrinterTarget("pdf:" + pdf);
    feed("key Esc\n");
    backend().waitForInput();
    print();
    EXPECT_FALSE(noticeShown());
    // The weave sample's page with its header only; the text report skipped.
    const Model model = modelOf(recordedJob, LETTER_SHEET);
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_TRUE(std::all_of(model.pages[0].dots.begin(), model.pages[0].dots.end(), [](uint8_t d) { return d == 0; }));
    EXPECT_EQ(bytesOfFile(pdf).substr(0, 5), "%PDF-");
    expectSamePages(pdf, LETTER_SHEET, scratch.path("pages"));
}

TEST_F(PdfPrintoutTest, JobWithoutPagesGivesOneBlankPageAndAJobOfUnknownPclNoDocument) {
    // Only the page eject: no sheet would come out of a printer, and a PDF
    // document needs a page.
    setStraightDraft(draftState.draft);
    setPrinterFlags(1, 0, 0, 0);
    const std::string pdf = scratch.path("empty.pdf");
    platform::setPrinterTarget(pdf);
    print();
    EXPECT_EQ(recordedJob, "\x1b&l0H");
    const std::vector<GreyPage> rendered = rasterise(pdf, scratch.path("pages"));
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_TRUE(std::none_of(rendered[0].pixels.begin(), rendered[0].pixels.end(), [](uint8_t v) { return v < 128; }));

    std::string document = "stale";
    const std::string unknown = "\x1b(s3B";
    EXPECT_EQ(convertPrintJob(unknown.data(), unknown.size(), document), 0);
    EXPECT_EQ(document, "");
}
