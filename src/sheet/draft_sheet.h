// The draft sheet: the classic draft diagram of a draft (threading, tie-up,
// treadling and drawdown, with its colours, floats and a header) written as
// a PDF document split over pages of paper, or as one SVG or PNG picture of
// the whole draft. The layout is in sheet/sheet_layout.h.
#pragma once

#include <string>

#include "draft/draft.h"
#include "sheet/sheet_facts.h"
#include "sheet/sheet_layout.h"

enum class SheetFormat { PDF, SVG, PNG, UNKNOWN };

// The format the name's extension says (".pdf", ".svg" or ".png" in any
// case), PDF for "-" (the standard output), else UNKNOWN.
SheetFormat sheetFormatOf(const std::string& path);

// True when `path`'s extension names a format this build writes; else false with
// the one-line reason in `reason` (an empty name is named as empty).
[[nodiscard]] bool canWriteSheetAs(const std::string& path, std::string& reason);

// Writes the sheet of `draft` with `options` to `path` (used unchanged) in
// the format its extension names, a PDF on sheets of `paper`, as the whole
// new contents of the file, as every output of the program is written.
// Returns true when it was written. Otherwise returns false with a one-line reason
// in `reason` (the extension names no format, the build has no writer for
// it, the document cannot be made or the file cannot be written), and
// whatever stood at `path` is left as it was.
[[nodiscard]] bool writeDraftSheet(const Draft& draft, const SheetOptions& options, const SheetPaper& paper, const std::string& path,
                    std::string& reason);
