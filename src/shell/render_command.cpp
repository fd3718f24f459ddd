#include "shell/render_command.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "colour/palette.h"
#include "draft/draft.h"
#include "draft/draft_loader.h"
#include "platform/palette_png.h"
#include "platform/terminal_text.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "render/zoom.h"

namespace {

// Reads the input draft, a ".tvd" or a WIF file, as --convert reads it. The
// notices (what was kept of a draft too large, colours replaced or merged)
// are for the weaver's eyes even though the picture is made.
int readInputDraft(const RenderRequest& request, Draft& draft, std::string& reason) {
    const DraftFit fit = request.fit ? DraftFit::KEEP_WHAT_FITS : DraftFit::REFUSE;
    const DraftFileRead read =
        readDraftFileOfEitherKind(request.input.c_str(), draft, {fit, request.pixelsPerInch});
    if (read.result != DraftLoad::READ) {
        reason = read.reason;
        return 0;
    }
    for (const std::string& notice : read.notices) std::fprintf(stderr, "tavelin: %s\n", platform::printableText(notice).c_str());
    return 1;
}

// The level must be one that In and Out can reach for this yarn, so that the
// picture is one the screen could show.
int checkZoom(int zoom, const YarnGeometry& yarn, std::string& reason) {
    if (zoom > MAX_ZOOM) {
        reason = "zoom level " + std::to_string(zoom) + " is beyond the highest, " + std::to_string(MAX_ZOOM);
        return 0;
    }
    const int lowest = lowestZoom(yarn);
    if (zoom < lowest) {
        reason = "zoom level " + std::to_string(zoom) + " is out of reach for this draft's yarn; the lowest is " +
                 std::to_string(lowest);
        return 0;
    }
    return 1;
}

}  // namespace

int renderDraftPicture(const RenderRequest& request, std::string& reason) {
    // The draft starts as the program starts it, so a WIF without a palette
    // or yarn sizes of its own gets the start-up ones.
    Draft draft = startupDraft();
    if (request.output.empty()) {
        reason = "the output file name is empty";
        return 1;
    }
    if (!readInputDraft(request, draft, reason)) return 1;
    if (!checkZoom(request.zoom, draft.yarn, reason)) return 1;

    std::vector<uint8_t> pixels(static_cast<size_t>(VIEW_WIDTH) * VIEW_HEIGHT);
    Canvas canvas{pixels.data(), VIEW_WIDTH, VIEW_HEIGHT, VIEW_WIDTH};
    // As the Display menu's Front and Back draw: the back is seen from the
    // other side of the cloth, so it is mirrored exactly when the front is not.
    const WeaveFlags flags{request.back, request.back != request.fromRight};
    drawWovenCloth(draft, zoomedGeometry(draft.yarn, request.zoom), flags, canvas, nullptr);

    uint8_t palette[16][3];
    screenPaletteWith(draft.palette, palette);
    const platform::PaletteImageView image{pixels.data(), VIEW_WIDTH, VIEW_HEIGHT, VIEW_WIDTH, palette};
    if (!platform::writePalettePng(request.output.c_str(), image)) {
        reason = request.output == "-" ? "cannot write the standard output" : "cannot write " + request.output;
        return 1;
    }
    return 0;
}
