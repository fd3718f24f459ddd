#include "print/pdf_printer.h"

#include <cstdint>
#include <cstdio>

#include "platform/printer_port.h"
#include "print/pcl_pages.h"
#include "print/pdf_document.h"

namespace {
PaperSize pdfPaper = PAPER_LETTER;
}  // namespace

void installPdfPrinter(const PaperSize& paper) {
    pdfPaper = paper;
    platform::setPrintJobConverter(convertPrintJob);
}

int convertPrintJob(const void* job, std::size_t count, std::string& document) {
    PrintedPages pages;
    std::string reason;
    if (!readPclPages(static_cast<const uint8_t*>(job), count, pdfPaper, pages, reason)) {
        // A job the reader does not know is a fault of the printing code; it
        // is reported where a developer sees it, and the print fails.
        std::fprintf(stderr, "tavelin: print job not understood: %s\n", reason.c_str());
        document.clear();
        return 0;
    }
    return writePdfDocument(pages, document);
}
