/*
 * Writes a draft to a file as a PDF, SVG or PNG sheet, with the format taken from the end of the
 * file name. The name is checked first, then the facts and palette are worked out once and shared
 * by all pages. A PDF is laid out in windows that fit the paper, the other formats as one page
 * that shows the whole draft. Failures come back as false with a reason.
 */
#include "sheet/draft_sheet.h"

#include <vector>

#include "platform/file_names.h"
#include "platform/files.h"
#include "sheet/sheet_colours.h"
#include "sheet/sheet_svg.h"
#ifdef TAVELIN_SHEET_PDF
#include "sheet/sheet_pdf.h"
#endif
#ifdef TAVELIN_SHEET_PNG
#include "sheet/sheet_png.h"
#endif

namespace {

// The size is passed along, so zero bytes inside a document do not end it early. The caller takes
// a result of 0 as failure.
int writeBytes(const std::string& path, const std::string& bytes) {
    return platform::replaceFile(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace

SheetFormat sheetFormatOf(const std::string& path) {
    // The standard output has no extension; it gets the sheet to print.
    if (path == "-") return SheetFormat::PDF;
    if (platform::nameEndsWith(path, ".pdf")) return SheetFormat::PDF;
    if (platform::nameEndsWith(path, ".svg")) return SheetFormat::SVG;
    if (platform::nameEndsWith(path, ".png")) return SheetFormat::PNG;
    return SheetFormat::UNKNOWN;
}

bool canWriteSheetAs(const std::string& path, std::string& reason) {
    if (path.empty()) {
        reason = "the output file name is empty";
        return false;
    }
    // The PDF and PNG cases are compiled only in builds that lack that writer, so a format the
    // build can write falls to the default.
    switch (sheetFormatOf(path)) {
        case SheetFormat::UNKNOWN:
            reason = path + " must end in .pdf, .svg or .png";
            return false;
#ifndef TAVELIN_SHEET_PDF
        case SheetFormat::PDF:
            reason = "this build cannot write PDF documents";
            return false;
#endif
#ifndef TAVELIN_SHEET_PNG
        case SheetFormat::PNG:
            reason = "this build cannot write PNG pictures";
            return false;
#endif
        default:
            return true;
    }
}

bool writeDraftSheet(const Draft& draft, const SheetOptions& options, [[maybe_unused]] const SheetPaper& paper,
                    const std::string& path, std::string& reason) {
    // Stopping here also keeps a format without a writer from reaching the branches below, where
    // `written` would stay 0 and be reported as a failed write.
    if (!canWriteSheetAs(path, reason)) return false;
    const SheetFacts facts = sheetFacts(draft, options);
    uint8_t palette[16][3];
    sheetPalette(draft, palette);
    int written = 0;
    const SheetFormat format = sheetFormatOf(path);
    if (format == SheetFormat::PDF) {
#ifdef TAVELIN_SHEET_PDF
        const SheetMetrics metrics = printedMetrics(facts, paper);
        std::vector<SheetPage> pages;
        for (const SheetWindow& window : splitIntoPages(facts, metrics, paper)) {
            pages.push_back(drawSheetPage(draft, facts, metrics, window, &paper));
        }
        std::string document;
        // The document is complete in memory before the path is touched, so a failure here leaves
        // an existing file alone.
        if (!writeSheetPdf(pages, palette, document)) {
            reason = "cannot make the PDF document for " + path;
            return false;
        }
        written = writeBytes(path, document);
#endif
    } else {
        const SheetMetrics metrics = pictureMetrics(facts);
        // No paper is passed, so the page takes the size of its own layout.
        const SheetPage page = drawSheetPage(draft, facts, metrics, wholeDraft(facts));
        if (format == SheetFormat::SVG) written = writeBytes(path, sheetSvg(page, palette));
#ifdef TAVELIN_SHEET_PNG
        if (format == SheetFormat::PNG) written = writeSheetPng(page, palette, path.c_str());
#endif
    }
    if (!written) {
        reason = path == "-" ? "cannot write the standard output" : "cannot write " + path;
        return false;
    }
    return true;
}
