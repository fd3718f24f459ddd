/*
 * Paints a sheet page into a buffer of one colour index per pixel and passes it to the PNG writer.
 * The buffer starts as paper and the shapes are painted in order, so later ones overwrite earlier
 * ones. Rectangles, the four bands of a frame and the single pixels of glyphs all go through one
 * clipped fill.
 */
#include "sheet/sheet_png.h"

#include <algorithm>

#include "platform/palette_png.h"
#include "ui/font.h"

namespace {


// Borrows the buffer, which must hold width times height entries, row after row.
struct Picture {
    std::vector<uint8_t>& pixels;
    int width;
    int height;

    void fill(int x, int y, int w, int h, uint8_t colour) {
        const int left = std::max(x, 0);
        const int right = std::min(x + w, width);
        const int top = std::max(y, 0);
        const int bottom = std::min(y + h, height);
        // Columns wholly off the page end here, before a negative count could arise; rows wholly
        // off it just leave the loop empty. An x of -2 with width 5 fills columns 0 to 2.
        if (left >= right) return;
        for (int row = top; row < bottom; ++row) {
            std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + left, right - left, colour);
        }
    }

    // Only the glyphs' ink is painted; what lies between stays.
    void text(const SheetShape& shape) {
        const int length = static_cast<int>(shape.text.size()) * GLYPH_WIDTH;
        int x = shape.x;
        if (shape.anchor == TextAnchor::MIDDLE) x -= length / 2;
        if (shape.anchor == TextAnchor::END) x -= length;
        // Centres the glyphs in the box's height: a box 20 high puts 16-row glyphs 2 rows down.
        const int y = shape.y + (shape.height - GLYPH_HEIGHT) / 2;
        // Unsigned, so that a code above 127 cannot become a negative index.
        for (unsigned char character : shape.text) {
            for (int line = 0; line < GLYPH_HEIGHT; ++line) {
                const uint8_t bits = fontGlyphs[character][line];
                for (int bit = 0; bit < GLYPH_WIDTH; ++bit) {
                    // The highest bit is the leftmost pixel.
                    if ((bits & (0x80 >> bit)) != 0) fill(x + bit, y + line, 1, 1, shape.colour);
                }
            }
            x += GLYPH_WIDTH;
        }
    }
};

}  // namespace

std::vector<uint8_t> paintSheetPicture(const SheetPage& page) {
    std::vector<uint8_t> pixels(static_cast<size_t>(page.width) * static_cast<size_t>(page.height), INK_PAPER);
    Picture picture{pixels, page.width, page.height};
    for (const SheetShape& shape : page.shapes) {
        switch (shape.kind) {
            case ShapeKind::RECTANGLE:
            case ShapeKind::LINE:
                picture.fill(shape.x, shape.y, shape.width, shape.height, shape.colour);
                break;
            case ShapeKind::FRAME: {
                // Capped so that a stroke wider than the frame, say 5 on a width of 3, stays
                // within the rectangle.
                const int s = std::min({shape.stroke, shape.width, shape.height});
                picture.fill(shape.x, shape.y, shape.width, s, shape.colour);
                picture.fill(shape.x, shape.y + shape.height - s, shape.width, s, shape.colour);
                picture.fill(shape.x, shape.y, s, shape.height, shape.colour);
                picture.fill(shape.x + shape.width - s, shape.y, s, shape.height, shape.colour);
                break;
            }
            case ShapeKind::TEXT:
                picture.text(shape);
                break;
        }
    }
    return pixels;
}

bool writeSheetPng(const SheetPage& page, const uint8_t (&palette)[16][3], const char* path) {
    const std::vector<uint8_t> pixels = paintSheetPicture(page);
    // The view points into the vector, which must therefore live until the writer returns.
    const platform::PaletteImageView image{pixels.data(), page.width, page.height, page.width, palette};
    return platform::writePalettePng(path, image);
}
