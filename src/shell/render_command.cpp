#include "shell/render_command.h"

#include <cstdint>
#include <vector>

#include "colour/palette.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "platform/palette_png.h"
#include "render/view_area.h"
#include "render/woven_view.h"
#include "render/zoom.h"

namespace {

// Reads the input draft: the one place that knows which reader takes it.
int readInputDraft(const std::string& path, Draft& draft, std::string& reason) {
    switch (loadDraftFile(path.c_str(), draft)) {
        case DraftLoad::READ:
            return 1;
        case DraftLoad::CANNOT_OPEN:
            reason = "cannot read " + path;
            return 0;
        case DraftLoad::NO_MEMORY:
            reason = "not enough memory to read " + path;
            return 0;
        case DraftLoad::DAMAGED:
            break;
    }
    reason = path + " holds no draft";
    return 0;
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
    Draft draft = {};
    clearDraft(draft);
    if (!readInputDraft(request.input, draft, reason)) return 1;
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
        reason = "cannot write " + request.output;
        return 1;
    }
    return 0;
}
