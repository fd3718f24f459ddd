#include "ui/screen_images.h"

#include <algorithm>

#include "platform/memory.h"
#include "platform/record_resets.h"
#include "ui/surface.h"
#include "ui/text_cells.h"

ImageSlot longImage;
ImageSlot shortImage;

namespace {

struct PixelRect {
    int x1, y1, x2, y2;
};

// The cell-to-pixel rule of the slots: the left edge one pixel left of the
// column, the top one row of cells below the named row.
PixelRect pixelRect(int top, int left, int bottom, int right) {
    return {std::max(pixelLeftOfColumn(left), 0), CELL_HEIGHT * top, std::min(CELL_WIDTH * right, SCREEN_WIDTH - 1),
            std::min(CELL_HEIGHT * bottom, SCREEN_HEIGHT - 1)};
}

void release(ImageSlot& slot) { slot.image.reset(); }

bool save(ImageSlot& slot, int top, int left, int bottom, int right, const char* message) {
    // An image still held would otherwise be lost with its memory.
    release(slot);
    PixelRect rect = pixelRect(top, left, bottom, right);
    // The surface's image operations work relative to the viewport origin;
    // the slots always name screen pixels.
    const int dx = surface.originX;
    const int dy = surface.originY;
    long size = imageSize(rect.x1 - dx, rect.y1 - dy, rect.x2 - dx, rect.y2 - dy);
    if (size > 0) slot.image = platform::Block::allocate(static_cast<std::size_t>(size));
    if (!slot.image) {
        if (message != nullptr) showMessage(message);
        return false;
    }
    getImage(rect.x1 - dx, rect.y1 - dy, rect.x2 - dx, rect.y2 - dy, slot.image.data());
    return true;
}

void restore(const ImageSlot& slot, int top, int left) {
    setWholeScreenViewport();
    if (!slot.image) return;
    PixelRect rect = pixelRect(top, left, top, left);
    putImage(rect.x1, rect.y1, slot.image.data());
}

constexpr const char* LONG_IMAGE_MESSAGE = "NOT ENOUGH MEMORY TO SAVE SCREEN IMAGE";
constexpr const char* SHORT_IMAGE_MESSAGE = "NOT ENOUGH MEMORY TO SAVE SHORT SCREEN IMAGE";

}  // namespace

int saveLongImage(int top, int left, int bottom, int right) {
    return save(longImage, top, left, bottom, right, LONG_IMAGE_MESSAGE) ? 1 : 0;
}

int saveShortImage(int top, int left, int bottom, int right) {
    return save(shortImage, top, left, bottom, right, SHORT_IMAGE_MESSAGE) ? 1 : 0;
}

bool saveLongImageQuietly(int top, int left, int bottom, int right) {
    return save(longImage, top, left, bottom, right, nullptr);
}

bool saveShortImageQuietly(int top, int left, int bottom, int right) {
    return save(shortImage, top, left, bottom, right, nullptr);
}

void restoreLongImage(int top, int left) { restore(longImage, top, left); }

void restoreShortImage(int top, int left) { restore(shortImage, top, left); }

void releaseLongImage() { release(longImage); }

void releaseShortImage() { release(shortImage); }

void releaseImageSlots() {
    release(longImage);
    release(shortImage);
}

namespace {
[[maybe_unused]] const bool registered =
    platform::registerRecordReset(platform::RecordLayer::UI, "image slots", releaseImageSlots);
}  // namespace
