/*
 * Lays out a page's two-line heading in a byte buffer and sends it to the job's printer, with the
 * running page number kept in the job so that it carries on from call to call until a reset.
 */
#include "print/page_header.h"

#include <cstring>

#include "platform/memory.h"
#include "render/zoom.h"
#include "ui/text_cells.h"

namespace {
constexpr int NAME_COLUMN = 5;
constexpr int ZOOM_GAP = 10;        // from the name's first column past its end
constexpr int BACK_AFTER_PERCENT = 4;
constexpr int PAGE_WORD_COLUMN = 45;
constexpr int PAGE_NUMBER_COLUMN = 50;
}  // namespace

void buildPageHeader(const PageHeaderFields& fields, uint8_t* header) {
    blankTextLines(header, 2, 1);
    header[0] = '\r';
    header[1] = '\n';
    placeText(header, fields.fileName, 0, NAME_COLUMN);
    if (fields.sample) {
        // With a three-letter name and a zoom of 50 the column starts at 13, the digits take 13
        // and 14, "%" lands at 15 and "back of weaving" begins at 19.
        int column = static_cast<int>(std::strlen(fields.fileName)) + ZOOM_GAP;
        if (fields.showZoom) {
            column += placeNumber(header, fields.zoomPercent, 0, column);
            placeText(header, "%", 0, column);
            column += BACK_AFTER_PERCENT;
        }
        if (fields.showBack) placeText(header, "back of weaving", 0, column);
    }
    placeText(header, "page", 0, PAGE_WORD_COLUMN);
    placeNumber(header, fields.pageNumber, 0, PAGE_NUMBER_COLUMN);
}

void printPageHeader(PrintJob& job, int kind) {
    if (kind == PAGE_HEADER_RESET) {
        job.pageNumber = 0;
        return;
    }
    // Counted before the allocation, so a page whose header fails still uses its number and later
    // pages keep theirs.
    ++job.pageNumber;
    const platform::Block header = platform::Block::allocateZeroed(PAGE_HEADER_BYTES);
    if (!header) {
        showMessage("Memory problem \nPrinting file");
        return;
    }
    const PageHeaderFields fields = {job.fileName,        job.pageNumber,           kind == PAGE_HEADER_SAMPLE,
                                     job.shownZoom != 0,  zoomScale(100, job.zoom), job.shownBack != 0};
    buildPageHeader(fields, header.data());
    sendToPrinter(job, header.data(), PAGE_HEADER_BYTES);
}
