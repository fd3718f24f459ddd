#include "sheet/sheet_svg.h"

#include <cstdio>

#include "platform/platform.h"

namespace {

// Text as XML character data: the markup characters as entities.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const char* anchorName(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::MIDDLE: return "middle";
        case TextAnchor::END: return "end";
        default: return "start";
    }
}

}  // namespace

std::string sheetSvg(const SheetPage& page, const uint8_t (&palette)[16][3]) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string width = std::to_string(page.width);
    const std::string height = std::to_string(page.height);
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\" shape-rendering=\"crispEdges\">\n<style>";
    // Each colour index is a class that fills shapes and text and strokes
    // frames; text is in the browser's monospace font.
    for (int i = 0; i < 16; ++i) {
        char rule[96];
        std::snprintf(rule, sizeof rule, ".c%d{fill:#%02x%02x%02x}.s%d{stroke:#%02x%02x%02x}", i,
                      platform::displayLevel8(palette[i][0]), platform::displayLevel8(palette[i][1]),
                      platform::displayLevel8(palette[i][2]), i, platform::displayLevel8(palette[i][0]),
                      platform::displayLevel8(palette[i][1]), platform::displayLevel8(palette[i][2]));
        svg += rule;
    }
    svg += "text{font-family:monospace}</style>\n";
    for (const SheetShape& shape : page.shapes) {
        const std::string colour = std::to_string(shape.colour);
        switch (shape.kind) {
            case ShapeKind::RECTANGLE:
            case ShapeKind::LINE:
                svg += "<rect class=\"c" + colour + "\" x=\"" + number(shape.x) + "\" y=\"" + number(shape.y) +
                       "\" width=\"" + number(shape.width) + "\" height=\"" + number(shape.height) + "\"/>\n";
                break;
            case ShapeKind::FRAME: {
                // A stroke is centred on its path: half a stroke inside the
                // edges puts the whole band within the rectangle.
                const double half = shape.stroke / 2.0;
                svg += "<rect class=\"s" + colour + "\" fill=\"none\" stroke-width=\"" + number(shape.stroke) +
                       "\" x=\"" + number(shape.x + half) + "\" y=\"" + number(shape.y + half) + "\" width=\"" +
                       number(shape.width - shape.stroke) + "\" height=\"" + number(shape.height - shape.stroke) +
                       "\"/>\n";
                break;
            }
            case ShapeKind::TEXT:
                // The glyphs stand on a baseline four fifths down the
                // text's box, at a size that keeps them within it.
                svg += "<text class=\"c" + colour + "\" x=\"" + number(shape.x) + "\" y=\"" +
                       number(shape.y + shape.height * 0.8) + "\" font-size=\"" + number(shape.height * 0.8) +
                       "\" text-anchor=\"" + anchorName(shape.anchor) + "\">" + escaped(shape.text) + "</text>\n";
                break;
        }
    }
    svg += "</svg>\n";
    return svg;
}
