// Printouts as PDF files: the printer port's PDF targets get their document
// from here, made from the print job's own bytes so that the PDF shows the
// pages a PCL printer would print.
#pragma once

#include <cstddef>
#include <string>

#include "print/printed_pages.h"

// Gives the printer port the converter of PCL jobs into PDF documents, on
// pages of `paper`. Until this is called the port refuses PDF targets.
void installPdfPrinter(const PaperSize& paper);

// The converter: 1 with the PDF document of `count` job bytes, or 0 when the
// job is not PCL of this program (the reason goes to the standard error
// stream) or the document cannot be made.
[[nodiscard]] int convertPrintJob(const void* job, std::size_t count, std::string& document);
