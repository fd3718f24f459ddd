// Fuzz target for the reader of print jobs: any bytes must either be refused
// with a reason or give pages that keep the reader's promises, and accepted
// pages must make a PDF document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "print/pcl_pages.h"
#include "print/pdf_document.h"

namespace {

// Aborts rather than using assert, so the checks also hold in builds with NDEBUG, and libFuzzer
// keeps the input as a crash.
void require(bool condition) {
    if (!condition) std::abort();
}

void checkPages(const PrintedPages& pages, const PaperSize& paper) {
    require(pages.paper.width == paper.width && pages.paper.height == paper.height);
    for (const PrintedPage& page : pages.pages) {
        for (const RasterImage& image : page.images) {
            require(image.resolution == 150 || image.resolution == 300);
            require(!image.rows.empty());
            require(image.left >= paper.logicalLeft);
            for (const std::string& row : image.rows) require(!row.empty());
        }
        for (const TextRun& run : page.text) {
            require(!run.characters.empty());
            require(run.left >= paper.logicalLeft);
            // The right margin is as wide as the left one; a run whose last character cell ends
            // exactly on it still passes.
            require(run.left + static_cast<double>(run.characters.size()) * CHARACTER_PITCH_DOTS <=
                    paper.width - paper.logicalLeft);
            for (char c : run.characters) {
                // Where char is signed, byte 0xE9 would compare as -23 and fail the test below; as
                // uint8_t it is 233 and passes. Spaces are refused, so words set apart by one must
                // come as separate runs.
                const auto byte = static_cast<uint8_t>(c);
                require(byte > ' ' && byte != 0x7F);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pages and reason start empty for each paper size, so the checks on reason concern this
    // reading alone.
    for (const PaperSize& paper : {PAPER_LETTER, PAPER_A4}) {
        PrintedPages pages;
        std::string reason;
        if (readPclPages(data, size, paper, pages, reason) == 0) {
            require(!reason.empty());
            // A refusal on letter paper still leaves A4 to be tried.
            continue;
        }
        require(reason.empty());
        checkPages(pages, paper);
        std::string document;
        require(writePdfDocument(pages, document) == 1);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        require(document.rfind("%PDF-", 0) == 0);
    }
    return 0;
}
