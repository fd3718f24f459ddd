#include "print/pdf_document.h"

#include <hpdf.h>
#include <hpdf_objects.h>

#include <algorithm>

#include "platform/pdf_bytes.h"

namespace {

constexpr double POINTS_PER_DOT = 72.0 / DOTS_PER_INCH;
constexpr double COURIER_POINTS = 12.0;  // Courier advances 0.6 em: 7.2 points, a tenth of an inch

// The rows as the samples of a 1-bit stencil mask, where 0 paints: PCL's set
// bits are dots.
std::string greyBits(const RasterImage& image, std::size_t rowBytes) {
    std::string bits(rowBytes * image.rows.size(), '\xff');
    for (std::size_t row = 0; row < image.rows.size(); ++row)
        for (std::size_t byte = 0; byte < image.rows[row].size(); ++byte)
            bits[row * rowBytes + byte] = static_cast<char>(~static_cast<unsigned char>(image.rows[row][byte]));
    return bits;
}

// libharu stores a 1-bit image CCITT G4 encoded whatever the compression
// mode, but names that encoding in the image only while image compression is
// on, which a libharu without zlib (the browser's) refuses. Unnamed, the
// encoded rows would be read as plain samples, so they are named here as
// libharu itself names them.
void nameFaxEncoding(HPDF_Image picture, HPDF_UINT columns, HPDF_UINT rows) {
    if (picture->filter != HPDF_STREAM_FILTER_NONE) return;
    HPDF_Dict parameters = HPDF_Dict_New(picture->mmgr);
    if (parameters == nullptr) return;
    picture->filter = HPDF_STREAM_FILTER_CCITT_DECODE;
    picture->filterParams = parameters;
    HPDF_Dict_AddNumber(parameters, "K", -1);  // pure two-dimensional coding (G4)
    HPDF_Dict_AddNumber(parameters, "Columns", static_cast<HPDF_INT32>(columns));
    HPDF_Dict_AddNumber(parameters, "Rows", static_cast<HPDF_INT32>(rows));
    HPDF_Dict_AddBoolean(parameters, "BlackIs1", HPDF_TRUE);
}

void drawImage(HPDF_Doc pdf, HPDF_Page page, double pageHeight, const RasterImage& image) {
    std::size_t rowBytes = 0;
    for (const std::string& row : image.rows) rowBytes = std::max(rowBytes, row.size());
    if (rowBytes == 0 || image.rows.empty()) return;
    const std::string bits = greyBits(image, rowBytes);
    const auto columns = static_cast<HPDF_UINT>(rowBytes * 8);
    const auto rows = static_cast<HPDF_UINT>(image.rows.size());
    HPDF_Image picture = HPDF_LoadRawImageFromMem(pdf, reinterpret_cast<const HPDF_BYTE*>(bits.data()), columns, rows,
                                                  HPDF_CS_DEVICE_GRAY, 1);
    if (picture == nullptr) return;
    nameFaxEncoding(picture, columns, rows);
    // A stencil mask paints only its dots in black and leaves the rest of the
    // page as it is, as a PCL printer prints raster rows: their white dots
    // never cover what is already on the page.
    HPDF_Dict_RemoveElement(picture, "ColorSpace");
    HPDF_Dict_AddBoolean(picture, "ImageMask", HPDF_TRUE);
    const double dot = static_cast<double>(DOTS_PER_INCH) / image.resolution;
    const double width = static_cast<double>(rowBytes * 8) * dot * POINTS_PER_DOT;
    const double height = static_cast<double>(image.rows.size()) * dot * POINTS_PER_DOT;
    HPDF_Page_DrawImage(page, picture, static_cast<HPDF_REAL>(image.left * POINTS_PER_DOT),
                        static_cast<HPDF_REAL>(pageHeight - image.top * POINTS_PER_DOT - height),
                        static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(height));
}

void drawPage(HPDF_Doc pdf, HPDF_Font courier, const PaperSize& paper, const PrintedPage& printed) {
    HPDF_Page page = HPDF_AddPage(pdf);
    if (page == nullptr) return;
    const double height = paper.height * POINTS_PER_DOT;
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(paper.width * POINTS_PER_DOT));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height));
    for (const RasterImage& image : printed.images) drawImage(pdf, page, height, image);
    if (printed.text.empty()) return;
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, courier, static_cast<HPDF_REAL>(COURIER_POINTS));
    for (const TextRun& run : printed.text)
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(run.left * POINTS_PER_DOT),
                          static_cast<HPDF_REAL>(height - run.baseline * POINTS_PER_DOT), run.characters.c_str());
    HPDF_Page_EndText(page);
}

}  // namespace

int writePdfDocument(const PrintedPages& pages, std::string& document) {
    document.clear();
    bool failed = false;
    HPDF_Doc pdf = platform::newPdfDocument(failed);
    if (pdf == nullptr) return 0;
    HPDF_Font courier = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
    if (pages.pages.empty()) drawPage(pdf, courier, pages.paper, PrintedPage{});
    for (const PrintedPage& page : pages.pages) {
        if (failed) break;
        drawPage(pdf, courier, pages.paper, page);
    }
    return platform::finishPdfDocument(pdf, failed, document);
}
