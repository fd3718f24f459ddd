// Writing a draft as a WIF text.
#include "draft/wif_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "draft/draft.h"
#include "draft/yarn_measures.h"
#include "platform/files.h"

namespace {

// Turns a draft into WIF text in one forward pass and hands the finished text to the platform
// layer to be stored. Writer appends section headers and key lines to a single growing string, so
// the order of the calls in encodeWif is the order of the text. The small helpers before it turn
// the draft's own units (levels, colour indices, pixels) into those the text uses. The list of
// section names and the sections themselves are produced separately and have to be kept in step by
// hand.
constexpr const char* LINE_END = "\r\n";
constexpr int MAX_LEVEL = 63;
constexpr int WIF_MAX_LEVEL = 255;

struct Writer {
    std::string text;

    // A blank line goes before every section except the first, which is recognised by the text
    // still being empty.
    void section(const char* name) {
        if (!text.empty()) text += LINE_END;
        text += "[";
        text += name;
        text += "]";
        text += LINE_END;
    }
    void key(std::string_view name, std::string_view value) {
        text += name;
        text += "=";
        text += value;
        text += LINE_END;
    }
    void key(std::string_view name, int value) { key(name, std::to_string(value)); }
};

// A list of numbers "a,b,c".
std::string joined(const std::vector<int>& numbers) {
    std::string text;
    // The comma is added before each number but the first, so {1,3} gives "1,3" and an empty list
    // gives an empty string.
    for (int number : numbers) {
        if (!text.empty()) text += ",";
        text += std::to_string(number);
    }
    return text;
}

// Rounds to the nearest level: 63 becomes 255, and 32 becomes 130 (129.52 before rounding).
int wifLevel(int level) { return static_cast<int>(std::lround(level * double(WIF_MAX_LEVEL) / MAX_LEVEL)); }

// Takes both threaded and tied shafts into account, so a shaft that is tied but carries no end
// still counts. Starting at 1 makes an empty draft declare one shaft.
int highestShaft(const Draft& draft) {
    int highest = 1;
    for (int end = 1; end <= draft.threading[0]; ++end) {
        if (draft.threading[end] <= HARNESSES) highest = std::max<int>(highest, draft.threading[end]);
    }
    for (int harness = 1; harness <= HARNESSES; ++harness) {
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            if (draft.tieUp[harness][pedal] != 0) highest = std::max(highest, harness);
        }
    }
    return highest;
}

int highestTreadle(const Draft& draft) {
    int highest = 1;
    for (int pedal = 1; pedal <= PEDALS; ++pedal) {
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if (draft.tieUp[harness][pedal] != 0) highest = std::max(highest, pedal);
        }
        // A pedal that is pressed but has no ties counts too, since its number will appear in the
        // treadling.
        for (int pick = 1; pick <= std::min<int>(draft.treadling[0][0], MAX_PICKS); ++pick) {
            if (draft.treadling[pick][pedal] != 0) highest = std::max(highest, pedal);
        }
    }
    return highest;
}

// A measure in inches with six decimals, enough to give back the pixels it
// came from at any calibration, without trailing zeros. The program never
// sets a locale, so the point is a point.
std::string inches(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string measure(text);
    // The search stops at the point at the latest, so zeros of the whole part survive: "0.500000"
    // becomes "0.5", and "10.000000" becomes "10." and then loses its point below.
    measure.erase(measure.find_last_not_of('0') + 1);
    if (measure.back() == '.') measure.pop_back();
    return measure;
}

// The yarn's size, which readers that draw to scale need; some refuse a file
// without "Units".
void yarnSize(Writer& out, int gap, int width, int pixelsPerInch) {
    // With a width of 6, a gap of 1 and 70 pixels per inch, the spacing is 7/70 = 0.1 and the
    // thickness 6/70 = 0.085714.
    const YarnMeasures measures = yarnMeasures(gap, width, pixelsPerInch);
    out.key("Units", "Inches");
    out.key("Spacing", inches(measures.spacing));
    out.key("Thickness", inches(measures.thickness));
}

// Table entry of a colour index: colour number = index - 7.
int tableEntry(int colourIndex) { return colourIndex - FIRST_YARN_COLOUR + 1; }

}  // namespace

std::string encodeWif(const Draft& draft, std::string_view sourceVersion, int pixelsPerInch) {
    // The yarn measures divide by this value, so the clamp also keeps a zero from reaching that
    // division.
    pixelsPerInch = std::clamp(pixelsPerInch, MIN_PIXELS_PER_INCH, MAX_PIXELS_PER_INCH);
    const int ends = std::min<int>(draft.threading[0], MAX_ENDS);
    const int picks = std::min<int>(draft.treadling[0][0], MAX_PICKS);
    const bool sequences = draft.multiColors != 0;
    // Every section written below, apart from [WIF] and [CONTENTS] themselves, needs its name
    // here; a new one must be added in both places.
    std::vector<const char*> contents = {"COLOR PALETTE", "WEAVING", "WARP",     "WEFT",
                                         "COLOR TABLE",   "THREADING", "TIEUP", "TREADLING"};
    if (sequences) {
        contents.push_back("WARP COLORS");
        contents.push_back("WEFT COLORS");
    }

    Writer out;
    out.section("WIF");
    out.key("Version", "1.1");
    out.key("Date", "April 20, 1997");
    out.key("Developers", "wif@mhsoft.com");
    out.key("Source Program", "Tavelin");
    out.key("Source Version", sourceVersion);

    out.section("CONTENTS");
    for (const char* name : contents) out.key(name, "true");

    out.section("COLOR PALETTE");
    out.key("Entries", PALETTE_ENTRIES);
    // Must state the same top level that wifLevel scales to, because readWif scales the table's
    // levels back by this range.
    out.key("Range", "0," + std::to_string(WIF_MAX_LEVEL));

    out.section("WEAVING");
    out.key("Shafts", highestShaft(draft));
    out.key("Treadles", highestTreadle(draft));
    out.key("Rising Shed", "true");

    out.section("WARP");
    out.key("Threads", ends);
    out.key("Color", tableEntry(warpColorOf(draft, 0)));
    yarnSize(out, draft.yarn.warpGap, draft.yarn.warpWidth, pixelsPerInch);
    out.section("WEFT");
    out.key("Threads", picks);
    out.key("Color", tableEntry(weftColorOf(draft, 0)));
    yarnSize(out, draft.yarn.weftGap, draft.yarn.weftWidth, pixelsPerInch);

    out.section("COLOR TABLE");
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        const PaletteEntry& colour = draft.palette[entry];
        out.key(std::to_string(entry + 1),
                joined({wifLevel(colour.red), wifLevel(colour.green), wifLevel(colour.blue)}));
    }

    out.section("THREADING");
    for (int end = 1; end <= ends; ++end) {
        int harness = draft.threading[end];
        // An end without a valid shaft gets no line, yet "Threads" still counts it, so the numbers
        // of the other ends don't shift.
        if (harness >= 1 && harness <= HARNESSES) out.key(std::to_string(end), harness);
    }
    out.section("TIEUP");
    for (int pedal = 1; pedal <= PEDALS; ++pedal) {
        std::vector<int> shafts;
        for (int harness = 1; harness <= HARNESSES; ++harness) {
            if (draft.tieUp[harness][pedal] != 0) shafts.push_back(harness);
        }
        if (!shafts.empty()) out.key(std::to_string(pedal), joined(shafts));
    }
    out.section("TREADLING");
    for (int pick = 1; pick <= picks; ++pick) {
        std::vector<int> treadles;
        for (int pedal = 1; pedal <= PEDALS; ++pedal) {
            if (draft.treadling[pick][pedal] != 0) treadles.push_back(pedal);
        }
        if (!treadles.empty()) out.key(std::to_string(pick), joined(treadles));
    }
    if (sequences) {
        out.section("WARP COLORS");
        // Ends count from 1 in the text, while warpColorOf takes a position counted from 0.
        for (int end = 1; end <= ends; ++end) out.key(std::to_string(end), tableEntry(warpColorOf(draft, end - 1)));
        out.section("WEFT COLORS");
        for (int pick = 1; pick <= picks; ++pick) {
            out.key(std::to_string(pick), tableEntry(weftColorOf(draft, pick - 1)));
        }
    }
    return out.text;
}

bool saveWifFile(const char* path, const Draft& draft, std::string_view sourceVersion, int pixelsPerInch) {
    const std::string text = encodeWif(draft, sourceVersion, pixelsPerInch);
    return platform::replaceFile(path, text.data(), text.size());
}
