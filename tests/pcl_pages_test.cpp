// The reader of print jobs: where text and raster rows land on the page,
// when a page ends, and jobs holding anything the printouts never send,
// which are refused with the place of the fault.
#include <gtest/gtest.h>

#include <string>

#include "print/pcl_pages.h"

namespace {

// The logical page of a Letter sheet starts 75 dots in; the first baseline
// is three quarters of a line below the half-inch top margin.
constexpr double LEFT = 75;
constexpr double FIRST_BASELINE = 187.5;

struct Read {
    int ok;
    PrintedPages pages;
    std::string reason;
};

Read read(const std::string& job, const PaperSize& paper = PAPER_LETTER) {
    Read result;
    result.ok = readPclPages(reinterpret_cast<const uint8_t*>(job.data()), job.size(), paper, result.pages,
                             result.reason);
    return result;
}

}  // namespace

TEST(PclPages, TextStandsInTenPitchCellsOnSixLinesPerInch) {
    const Read r = read("AB  C\r\n\r\n  xy");
    ASSERT_EQ(r.ok, 1) << r.reason;
    ASSERT_EQ(r.pages.pages.size(), 1u);
    const auto& text = r.pages.pages[0].text;
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0].characters, "AB");
    EXPECT_EQ(text[0].left, LEFT);
    EXPECT_EQ(text[0].baseline, FIRST_BASELINE);
    EXPECT_EQ(text[1].characters, "C");
    EXPECT_EQ(text[1].left, LEFT + 4 * 30);
    EXPECT_EQ(text[2].characters, "xy");
    EXPECT_EQ(text[2].left, LEFT + 2 * 30);
    EXPECT_EQ(text[2].baseline, FIRST_BASELINE + 2 * 50);
}

TEST(PclPages, CharactersPastTheRightEdgeOfTheLogicalPageAreLost) {
    // 80 columns fit in the 2400 dots of a Letter logical page; the 81st does not.
    const Read r = read(std::string(79, ' ') + "YZ");
    ASSERT_EQ(r.ok, 1) << r.reason;
    ASSERT_EQ(r.pages.pages[0].text.size(), 1u);
    EXPECT_EQ(r.pages.pages[0].text[0].characters, "Y");
    EXPECT_EQ(r.pages.pages[0].text[0].left, LEFT + 79 * 30);
}

TEST(PclPages, PagesEndAtFormFeedsEjectsAndTheEndOfTheText) {
    struct Case {
        std::string job;
        PaperSize paper;
        size_t pages;
    } cases[] = {
        {"\x1b&l0H", PAPER_LETTER, 0},                 // nothing printed at all
        {"\x1b&l0H" "a\f", PAPER_LETTER, 1},
        {"a\f\f\fb", PAPER_LETTER, 2},                 // empty pages are not sheets
        {"a\x1b&l0Hb\f", PAPER_LETTER, 2},
        {" \f", PAPER_LETTER, 1},                      // a space prints too
        {"a" + std::string(59, '\n') + "b", PAPER_LETTER, 1},   // 60 lines of text on Letter
        {"a" + std::string(60, '\n') + "b", PAPER_LETTER, 2},
        {"a" + std::string(63, '\n') + "b", PAPER_A4, 1},       // 64 on A4
        {"a" + std::string(64, '\n') + "b", PAPER_A4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job.size());
        const Read r = read(c.job, c.paper);
        ASSERT_EQ(r.ok, 1) << r.reason;
        EXPECT_EQ(r.pages.pages.size(), c.pages);
    }
    const Read r = read("a\fb");
    EXPECT_EQ(r.pages.pages[1].text[0].baseline, FIRST_BASELINE);
    EXPECT_EQ(r.pages.pages[1].text[0].left, LEFT);
}

TEST(PclPages, RasterRowsStackFromTheCursorAtTheirResolution) {
    const std::string job = "\r\n\x1b*t150R\x1b&a2C\x1b*r1A\x1b*b2W\x80\x01\x1b*b1W\xff\x1b*rB"
                            "\x1b*t300R\x1b*p1792X\x1b*r1A\x1b*b1W\x0f\x1b*rB";
    const Read r = read(job);
    ASSERT_EQ(r.ok, 1) << r.reason;
    const auto& images = r.pages.pages[0].images;
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].left, LEFT + 60);
    EXPECT_EQ(images[0].top, FIRST_BASELINE + 50);
    EXPECT_EQ(images[0].resolution, 150);
    ASSERT_EQ(images[0].rows.size(), 2u);
    EXPECT_EQ(images[0].rows[0], std::string("\x80\x01"));
    EXPECT_EQ(images[0].rows[1], std::string("\xff"));
    // Two rows of 2 dots down, 1792 dots from the logical left.
    EXPECT_EQ(images[1].left, LEFT + 1792);
    EXPECT_EQ(images[1].top, FIRST_BASELINE + 50 + 4);
    EXPECT_EQ(images[1].resolution, 300);
}

TEST(PclPages, RowAfterTextKeepsTheGraphicsMarginAtTheCursorLine) {
    // The treadling's page break: raster graphics started, then the page
    // header, then a row.
    const Read r = read("\x1b*t150R\x1b*p1792X\x1b*r1A\r\nname\r\n  \x1b*b1W\xff");
    ASSERT_EQ(r.ok, 1) << r.reason;
    const auto& images = r.pages.pages[0].images;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].left, LEFT + 1792);
    EXPECT_EQ(images[0].top, FIRST_BASELINE + 100);
}

TEST(PclPages, AnythingThePrintoutsNeverSendIsRefusedWithItsPlace) {
    struct Case {
        std::string job;
        const char* reason;
    } cases[] = {
        {"ab\x1b(s3B", "unknown command \"(s3B\" at byte 2"},
        {"\x1b&l1H", "unknown command"},
        {"\x1b*t600R", "unknown command"},
        {"\x1b*r0A", "unknown command"},
        {"\x1b*rb1W", "malformed escape sequence"},
        {"\x1b*t150R\x1b*r1A\x1b*b3W\x01\x02", "raster row cut short at byte 12"},
        {"\x1b*b1W\x01", "raster row before any start of raster graphics at byte 0"},
        {"\x1b*t150R\x1b*r1A\x1b*t300R", "resolution set inside raster graphics"},
        {"\x1b*t150R\x1b*r1A\x1b&a5C", "cursor moved inside raster graphics"},
        {"a\x01", "control byte 1 at byte 1"},
        {"a\t", "control byte 9"},
        {"\x7f", "control byte 127"},
        {"\x1b", "malformed escape sequence at byte 0"},
        {"\x1b*t99999999R", "malformed escape sequence"},
        {"\x1b*t-5R", "malformed escape sequence"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.job);
        EXPECT_EQ(r.ok, 0) << c.reason;
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    }
}
