/*
 * Reads a PCL print job back into pages of raster images and text runs, stopping with a reason at
 * the first byte or command it does not accept. One pass moves a cursor, x and y in dots, over the
 * current page: text and raster rows are placed at it, while carriage returns, line feeds and
 * cursor commands move it. A finished page is copied to the result when it is ejected, and the
 * last one when the job ends. On a refusal the pages already ejected stay in the result.
 */
#include "print/pcl_pages.h"

namespace {

constexpr uint8_t ESCAPE = 0x1B;
constexpr uint8_t CARRIAGE_RETURN = '\r';
constexpr uint8_t LINE_FEED = '\n';
constexpr uint8_t FORM_FEED = '\f';
constexpr uint8_t DELETE = 0x7F;

constexpr double TOP_MARGIN_DOTS = DOTS_PER_INCH / 2.0;
// The first baseline lies three quarters of a line below the top margin, which leaves the last
// quarter for descenders.
constexpr double FIRST_BASELINE = TOP_MARGIN_DOTS + LINE_PITCH_DOTS * 3 / 4.0;
constexpr int MARGIN_LINES = 6;  // half an inch at the top and at the bottom
constexpr long LARGEST_VALUE = 32767;

// One parsed escape sequence: "\e" parameter group [value] terminator.
struct Command {
    char parameter;
    char group;
    bool hasValue;
    long value;
    char terminator;
};

class PageReader {
public:
    PageReader(const uint8_t* bytes, std::size_t byteCount, const PaperSize& paperSize, PrintedPages& read,
               std::string& refusal)
        : job(bytes), count(byteCount), paper(paperSize), pages(read), reason(refusal) {
        pages.paper = paper;
        pages.pages.clear();
        logicalWidth = paper.width - 2 * paper.logicalLeft;
        // Six lines to the inch: paper 11 inches high gives 66 - 6 = 60 text lines, so the last
        // baseline is 59 pitches below the first.
        const int textLines = paper.height * 6 / DOTS_PER_INCH - MARGIN_LINES;
        lastBaseline = FIRST_BASELINE + (textLines - 1) * LINE_PITCH_DOTS;
    }

    int read() {
        while (at < count) {
            const std::size_t start = at;
            const uint8_t byte = job[at++];
            bool fine = true;
            if (byte == ESCAPE) {
                fine = command(start);
            } else if (byte == CARRIAGE_RETURN) {
                endRaster();
                x = 0;
            } else if (byte == LINE_FEED) {
                endRaster();
                lineFeed();
            } else if (byte == FORM_FEED) {
                endRaster();
                ejectPage();
            } else if (byte >= ' ' && byte != DELETE) {
                endRaster();
                character(static_cast<char>(byte));
            } else {
                fine = fail(start, "control byte " + std::to_string(byte));
            }
            if (!fine) return 0;
        }
        // A job need not end with a form feed, so a page still holding marks is added here.
        if (marked) pages.pages.push_back(page);
        return 1;
    }

private:
    bool fail(std::size_t offset, const std::string& what) {
        reason = what + " at byte " + std::to_string(offset);
        return false;
    }

    bool command(std::size_t start) {
        Command c{};
        if (!parse(c)) return fail(start, "malformed escape sequence");
        // The value is left out of the name and checked on its own: ESC *t150R becomes "*tR" with
        // value 150. A known name with a missing or unsupported value falls through to the refusal
        // at the end.
        const std::string name = std::string(1, c.parameter) + c.group + c.terminator;
        if (name == "&lH" && c.hasValue && c.value == 0) {
            ejectPage();
        } else if (name == "*tR" && c.hasValue && (c.value == 150 || c.value == 300)) {
            if (inRaster) return fail(start, "resolution set inside raster graphics");
            resolution = static_cast<int>(c.value);
        } else if (name == "&aC" && c.hasValue) {
            if (inRaster) return fail(start, "cursor moved inside raster graphics");
            x = static_cast<double>(c.value) * CHARACTER_PITCH_DOTS;
        } else if (name == "*pX" && c.hasValue) {
            if (inRaster) return fail(start, "cursor moved inside raster graphics");
            x = static_cast<double>(c.value);
        } else if (name == "*rA" && c.hasValue && c.value == 1) {
            endRaster();
            inRaster = true;
            // The raster's left edge is the cursor's x at this moment, so the cursor has to be set
            // before the start command. Ending the raster does not clear the margin.
            graphicsMargin = x;
            hasMargin = true;
        } else if (name == "*bW" && c.hasValue && c.value > 0) {
            if (!hasMargin || resolution == 0) return fail(start, "raster row before any start of raster graphics");
            // The row's data is taken by its length and never scanned, since it may hold bytes
            // equal to ESC or a line feed. Subtracting on the left keeps the comparison from
            // overflowing.
            if (count - at < static_cast<std::size_t>(c.value)) return fail(start, "raster row cut short");
            rasterRow(reinterpret_cast<const char*>(job + at), static_cast<std::size_t>(c.value));
            at += static_cast<std::size_t>(c.value);
        } else if (name == "*rB" && !c.hasValue) {
            endRaster();
        } else {
            return fail(start, "unknown command \"" + std::string(reinterpret_cast<const char*>(job + start + 1),
                                                                   at - start - 1) + "\"");
        }
        return true;
    }

    bool parse(Command& c) {
        if (at + 3 > count) return false;
        c.parameter = static_cast<char>(job[at++]);
        c.group = static_cast<char>(job[at++]);
        if (c.parameter < '!' || c.parameter > '/' || c.group < '`' || c.group > '~') return false;
        while (at < count && job[at] >= '0' && job[at] <= '9') {
            c.hasValue = true;
            c.value = c.value * 10 + (job[at++] - '0');
            // Tested after each digit, so the value cannot overflow however many digits follow;
            // 32767 passes and 32768 is refused.
            if (c.value > LARGEST_VALUE) return false;
        }
        // Only an upper-case terminator ends a sequence. A signed value, or a lower-case letter
        // that would chain a further command, makes it malformed.
        if (at >= count || job[at] < '@' || job[at] > '^') return false;
        c.terminator = static_cast<char>(job[at++]);
        return true;
    }

    void endRaster() {
        inRaster = false;
        image = -1;
    }

    void rasterRow(const char* data, std::size_t length) {
        // Page dots that one row covers downwards. The caller has already refused a resolution of
        // 0, so the division is defined.
        const int rowDots = DOTS_PER_INCH / resolution;
        const double left = paper.logicalLeft + graphicsMargin;
        RasterImage* current = image >= 0 ? &page.images[static_cast<std::size_t>(image)] : nullptr;
        // Rows continue one image while nothing moved the cursor between them.
        if (current == nullptr || current->resolution != resolution || current->left != left ||
            current->top + static_cast<double>(current->rows.size() * rowDots) != y) {
            page.images.push_back(RasterImage{left, y, resolution, {}});
            image = static_cast<int>(page.images.size()) - 1;
            // Adding an image may move the vector's storage, so the pointer is taken afresh;
            // between rows only the index is kept.
            current = &page.images.back();
        }
        current->rows.emplace_back(data, length);
        inRaster = true;
        marked = true;
        x = graphicsMargin;
        y += rowDots;
    }

    void character(char byte) {
        // Spaces and characters outside the printable width also mark the page, so a page of
        // spaces alone is kept.
        marked = true;
        if (x >= 0 && x + CHARACTER_PITCH_DOTS <= logicalWidth && byte != ' ') {
            const double left = paper.logicalLeft + x;
            TextRun* run = page.text.empty() ? nullptr : &page.text.back();
            // A run grows only while the next character starts exactly where it ends. Spaces are
            // not stored but still advance x, so "ab c" gives two runs, "ab" and "c".
            if (run == nullptr || run->baseline != y ||
                run->left + static_cast<double>(run->characters.size() * CHARACTER_PITCH_DOTS) != left) {
                page.text.push_back(TextRun{left, y, {}});
                run = &page.text.back();
            }
            run->characters.push_back(byte);
        }
        x += CHARACTER_PITCH_DOTS;
    }

    void lineFeed() {
        // x stays as it is, so text returns to the left edge only through a carriage return or a
        // new page.
        y += LINE_PITCH_DOTS;
        // Past the text area the printer skips to the next page.
        if (y > lastBaseline) ejectPage();
    }

    void ejectPage() {
        // Unmarked pages are dropped, so two form feeds in a row add no empty page. Resolution and
        // graphics margin are not reset and carry over to the next page.
        if (marked) pages.pages.push_back(page);
        page = PrintedPage{};
        marked = false;
        image = -1;
        x = 0;
        y = FIRST_BASELINE;
    }

    const uint8_t* job;
    std::size_t count;
    const PaperSize& paper;
    PrintedPages& pages;
    std::string& reason;

    // Next unread byte, shared by the main loop, the parser and the raster data, each of which
    // moves it past what it has used.
    std::size_t at = 0;
    double logicalWidth = 0;
    double lastBaseline = 0;
    PrintedPage page;
    bool marked = false;
    double x = 0;
    double y = FIRST_BASELINE;
    int resolution = 0;  // none set yet
    bool inRaster = false;
    bool hasMargin = false;
    double graphicsMargin = 0;
    int image = -1;  // the image raster rows continue, in `page`
};

}  // namespace

int readPclPages(const uint8_t* job, std::size_t count, const PaperSize& paper, PrintedPages& pages,
                 std::string& reason) {
    reason.clear();
    PageReader reader(job, count, paper, pages, reason);
    return reader.read();
}
