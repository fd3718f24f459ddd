/*
 * Turns laid-out sheet pages into the bytes of one PDF document through the Haru library. For each
 * sheet page a PDF page is added and its shapes go in order to a painter, which issues the drawing
 * calls. The painter may leave a path of rectangles open between shapes, so that path has to be
 * filled before any other kind of drawing and once more after the last shape. Sizes stay in page
 * units, with y downwards, until they are handed to the library.
 */
#include "sheet/sheet_pdf.h"

#include <hpdf.h>

#include "platform/pdf_bytes.h"
#include "platform/platform.h"
#include "sheet/sheet_layout.h"

namespace {

HPDF_REAL points(double units) { return static_cast<HPDF_REAL>(units / PAGE_UNITS_PER_POINT); }

struct Colour {
    HPDF_REAL red, green, blue;
};

// The mask keeps the index within the 16 entries, so 17 would read entry 1. Dividing by 255 gives
// the 0 to 1 range that PDF colours use.
Colour colourOf(const uint8_t (&palette)[16][3], uint8_t index) {
    auto level = [](uint8_t level6) { return static_cast<HPDF_REAL>(platform::displayLevel8(level6) / 255.0); };
    const uint8_t* entry = palette[index & 15];
    return {level(entry[0]), level(entry[1]), level(entry[2])};
}

// Paints one sheet page. Neighbouring rectangles of one colour are filled as
// one path, which keeps the document small.
class PagePainter {
public:
    PagePainter(HPDF_Page onPage, HPDF_Font inFont, const SheetPage& sheet, const uint8_t (&colours)[16][3])
        : page(onPage), font(inFont), height(sheet.height), palette(colours) {}

    void paint(const SheetShape& shape) {
        switch (shape.kind) {
            case ShapeKind::RECTANGLE:
            case ShapeKind::LINE:
                // A new colour ends the open path first, because PDF allows no colour change
                // between building a path and painting it.
                if (!filling || shape.colour != fillColour) {
                    finishFill();
                    const Colour c = colourOf(palette, shape.colour);
                    HPDF_Page_SetRGBFill(page, c.red, c.green, c.blue);
                    fillColour = shape.colour;
                    filling = true;
                }
                // PDF measures y upwards and places a rectangle by its lower left corner. On a
                // page 7920 high, a shape at y 100 with height 60 starts at 7760, which is 776
                // points.
                HPDF_Page_Rectangle(page, points(shape.x), points(height - shape.y - shape.height), points(shape.width),
                                    points(shape.height));
                break;
            case ShapeKind::FRAME: {
                // Rectangles still pending would otherwise join the frame's path and be outlined
                // instead of filled.
                finishFill();
                const Colour c = colourOf(palette, shape.colour);
                HPDF_Page_SetRGBStroke(page, c.red, c.green, c.blue);
                HPDF_Page_SetLineWidth(page, points(shape.stroke));
                // The stroke is centred on the path: half a stroke inside the
                // edges keeps the band within the rectangle.
                const double half = shape.stroke / 2.0;
                HPDF_Page_Rectangle(page, points(shape.x + half), points(height - shape.y - shape.height + half),
                                    points(shape.width - shape.stroke), points(shape.height - shape.stroke));
                HPDF_Page_Stroke(page);
                break;
            }
            case ShapeKind::TEXT: {
                finishFill();
                const Colour c = colourOf(palette, shape.colour);
                HPDF_Page_SetRGBFill(page, c.red, c.green, c.blue);
                HPDF_Page_BeginText(page);
                HPDF_Page_SetFontAndSize(page, font, points(shape.height));
                double x = shape.x;
                // The width is measured with the current font and size, so both must be set before
                // this. It comes back in points: 30 points are 300 units, and centred text then
                // starts 150 units left of its x.
                const double width = HPDF_Page_TextWidth(page, shape.text.c_str()) * PAGE_UNITS_PER_POINT;
                if (shape.anchor == TextAnchor::MIDDLE) x -= width / 2;
                if (shape.anchor == TextAnchor::END) x -= width;
                // The baseline four fifths down the text's box leaves room
                // for the capitals above it and the descenders below.
                HPDF_Page_TextOut(page, points(x), points(height - shape.y - shape.height * 0.8), shape.text.c_str());
                HPDF_Page_EndText(page);
                break;
            }
        }
    }

    // Clearing the flag also makes the next rectangle set its colour again, which it must after
    // text has changed the page's fill colour.
    void finishFill() {
        if (filling) HPDF_Page_Fill(page);
        filling = false;
    }

private:
    HPDF_Page page;
    HPDF_Font font;
    int height;
    const uint8_t (&palette)[16][3];
    // True while the page holds an unpainted path; the fill colour below counts only then.
    bool filling = false;
    uint8_t fillColour = 0;
};

}  // namespace

bool writeSheetPdf(const std::vector<SheetPage>& pages, const uint8_t (&palette)[16][3], std::string& document) {
    document.clear();
    bool failed = false;
    HPDF_Doc pdf = platform::newPdfDocument(failed);
    if (pdf == nullptr) return false;
    HPDF_Font helvetica = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
    for (const SheetPage& sheet : pages) {
        // Leaving the loop early still leads to the finishing call below, which receives the
        // document together with the flag.
        if (failed) break;
        HPDF_Page page = HPDF_AddPage(pdf);
        if (page == nullptr) break;
        HPDF_Page_SetWidth(page, points(sheet.width));
        HPDF_Page_SetHeight(page, points(sheet.height));
        PagePainter painter(page, helvetica, sheet, palette);
        for (const SheetShape& shape : sheet.shapes) painter.paint(shape);
        painter.finishFill();
    }
    return platform::finishPdfDocument(pdf, failed, document);
}
