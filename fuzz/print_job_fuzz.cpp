// Fuzz target for printing what the decoder accepts: the draft is drawn on
// the headless screen (which records the weave sample) and the whole Files
// menu Print command runs through the real print code into memory, with the
// printer settings taken from the byte after the draft. The job must then be
// one the PCL page reader lays out without a fault, on the paper size that
// byte names, holding what the settings asked for: the graphic draft at 150 dots per
// inch, the weave sample at 300 with its 1,120 rows, the text report with
// its THREADING list, and nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "draft/draft.h"
#include "draft/draft_file.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "capture_printer.h"
#include "print/pcl_pages.h"
#include "print/print_command.h"
#include "print/printer_channel.h"
#include "print/printer_settings.h"
#include "render/sample_buffer.h"
#include "render/view_state.h"
#include "render/woven_view.h"
#include "shell/program_reset.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The Files menu's box, where Print shows its progress.
constexpr int BOX_TOP = 2;
constexpr int BOX_LEFT = 64;
constexpr int SAMPLE_ROWS_PRINTED = 1120;

HeadlessBackend* backend = nullptr;
std::string job;

// One program for every input: a headless screen without a mouse and no
// script (a wait for input would end the run as a crash) and the sample
// buffer.
void startProgram() {
    resetProgram();
    backend = new HeadlessBackend(std::vector<ScriptEvent>{}, false);
    platform::install(backend);
    require(setGraphicsMode());
    require(allocateSampleBuffer());
}

struct Found {
    int graphicImages = 0;
    int sampleRows = 0;
    int sampleImages = 0;
    bool threadingTitle = false;
};

Found whatIsOn(const PrintedPages& pages) {
    Found found;
    for (const PrintedPage& page : pages.pages) {
        for (const RasterImage& image : page.images) {
            require(image.resolution == 150 || image.resolution == 300);
            if (image.resolution == 150) ++found.graphicImages;
            if (image.resolution == 300) {
                ++found.sampleImages;
                found.sampleRows += static_cast<int>(image.rows.size());
            }
        }
        for (const TextRun& run : page.text) found.threadingTitle |= run.characters.find("THREADING") != std::string::npos;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (backend == nullptr) startProgram();
    const int length = size > static_cast<size_t>(std::numeric_limits<int>::max())
                           ? std::numeric_limits<int>::max()
                           : static_cast<int>(size);
    Draft draft{};
    draft.palette = STARTUP_PALETTE;
    const int consumed = decodeDraft(data, length, draft);
    if (consumed == 0) return 0;
    // Bits of the byte after the draft: HP compatible, graphic tie-up, weave
    // sample, numeric tie-up, drawn from the right, the back of the cloth,
    // A4 paper rather than letter for reading the job back.
    const int flags = consumed < length ? data[consumed] : 0xFF;
    draftState.draft = draft;
    printerSettings.hpCompatible = flags & 1;
    printerSettings.graphicTieUpOn = (flags >> 1) & 1;
    printerSettings.weaveSampleOn = (flags >> 2) & 1;
    printerSettings.numericTieUpOn = (flags >> 3) & 1;
    viewState.drawFromRight = (flags >> 4) & 1;
    viewState.backView = (flags >> 5) & 1;
    showWovenCloth(draftState.draft.yarn, {viewState.backView != 0, viewState.drawFromRight != 0});

    job.clear();
    setTextWindow(BOX_TOP, BOX_LEFT, 10, 79);
    // The command as the Print item runs it, with the printer writing into
    // `job`.
    PrintJob printJob = programPrintJob(nullptr);
    require(printDraft(printJob, draftState.draft, SampleBuffer, printerSettings, CapturePrinter::into(job)) == 1);
    // Nothing failed and nothing stopped the printout.
    require(printerStatus.printerOk == 1 && printJob.keepPrinting == 1);
    const bool hp = printerSettings.hpCompatible != 0;
    const bool report = !hp || printerSettings.numericTieUpOn != 0;
    const bool graphic = hp && printerSettings.graphicTieUpOn != 0;
    const bool sample = hp && printerSettings.weaveSampleOn != 0;
    if (!hp) require(job.find('\x1b') == std::string::npos);

    const PaperSize& paper = (flags >> 6) & 1 ? PAPER_A4 : PAPER_LETTER;
    PrintedPages pages;
    std::string reason;
    require(readPclPages(reinterpret_cast<const uint8_t*>(job.data()), job.size(), paper, pages, reason) == 1);
    require(!pages.pages.empty() == (report || graphic || sample));
    const Found found = whatIsOn(pages);
    require((found.graphicImages > 0) == graphic);
    require(found.sampleImages == (sample ? 1 : 0));
    require(found.sampleRows == (sample ? SAMPLE_ROWS_PRINTED : 0));
    require(found.threadingTitle == report);
    return 0;
}
