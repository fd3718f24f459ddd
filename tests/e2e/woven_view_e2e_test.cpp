// The real program, headless, opening a twill draft named on the command
// line: the snapshot of its screen must show the cloth pixel by pixel as the
// threading, tie-up and treadling of the file say.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../test_support.h"
#include "program_copy.h"

namespace {

// The draft written into the file, kept here so that the expected picture is
// worked out from the same numbers and from nothing the program computes.
struct TwillDraft {
    std::vector<int> threading{1, 2, 3, 4, 3, 2};
    // Pedal p lifts harnesses p and p + 1 (4 wraps to 1): a 2/2 twill.
    int tieUp[17][17] = {};
    std::vector<std::vector<int>> treadling{{1}, {2}, {3}, {4}};
    std::vector<int> warpColours{8, 9, 10};
    std::vector<int> weftColours{12, 13};
    int warpWidth = 2, warpGap = 1, weftWidth = 4, weftGap = 1;
    uint8_t palette[8][3] = {{63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 0},
                             {0, 63, 63}, {63, 0, 63}, {20, 30, 40}, {50, 40, 30}};

    TwillDraft() {
        for (int p = 1; p <= 4; ++p) {
            tieUp[p][p] = 1;
            tieUp[p % 4 + 1][p] = 1;
        }
        tieUp[0][0] = 4;
    }

    // The draft file's bytes: magic, flags, palette, tie-up, treadling,
    // threading, colour sequences and the yarn trailer.
    std::vector<uint8_t> fileBytes() const {
        std::vector<uint8_t> bytes{'T', 'V', '0', '.', '9', '9', '4', 0};
        bytes.resize(16, 0);
        bytes.push_back(1);  // multiColors
        bytes.push_back(0);  // reserved
        for (const auto& entry : palette) bytes.insert(bytes.end(), entry, entry + 3);
        for (const auto& row : tieUp) {
            for (int cell : row) bytes.push_back(static_cast<uint8_t>(cell));
        }
        std::vector<uint8_t> row(17, 0);
        row[0] = static_cast<uint8_t>(treadling.size());
        bytes.insert(bytes.end(), row.begin(), row.end());
        for (const auto& pedals : treadling) {
            row.assign(17, 0);
            for (int pedal : pedals) row[pedal] = 1;
            bytes.insert(bytes.end(), row.begin(), row.end());
        }
        for (const auto* list : {&threading, &warpColours, &weftColours}) {
            bytes.push_back(static_cast<uint8_t>(list->size()));
            for (int value : *list) bytes.push_back(static_cast<uint8_t>(value));
        }
        const int trailer[] = {0, warpWidth, 1, weftWidth, weftGap, warpGap};
        for (int value : trailer) bytes.push_back(static_cast<uint8_t>(value));
        return bytes;
    }

    // The colour index at view pixel (x, y): a weft row shows the pick's
    // colour except over a raised end, a gap row shows the warp or nothing.
    int pixel(int x, int y) const {
        const int end = x / (warpWidth + warpGap);
        const bool onEnd = x % (warpWidth + warpGap) < warpWidth;
        const int pick = y / (weftWidth + weftGap);
        const bool onPick = y % (weftWidth + weftGap) < weftWidth;
        const int harness = threading[end % threading.size()];
        bool raised = false;
        for (int pedal : treadling[pick % treadling.size()]) raised = raised || tieUp[harness][pedal] != 0;
        const int warp = warpColours[end % warpColours.size()];
        const int weft = weftColours[pick % weftColours.size()];
        if (onPick) return onEnd && raised ? warp : weft;
        return onEnd ? warp : 0;
    }
};

TEST(WovenViewEndToEnd, ADraftOnTheCommandLineIsDrawnAsItsFileSays) {
    // The program runs from a copy in a scratch directory, so the settings
    // file beside it is its own.
    const ProgramCopy copy;
    const TwillDraft draft;
    writeFileBytes(copy.work("twill.tvd"), draft.fileBytes());
    const int status = copy.runScript("snap out.png\n", "twill.tvd").status;
    // The snapshot is taken where the main loop first waits; then the script
    // has run out.
    ASSERT_NE(status, -1);
    ASSERT_EQ(status, 3);

    PaletteImage image;
    ASSERT_TRUE(readPaletteImage(copy.work("out.png"), image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    int wrong = 0;
    std::string first;
    for (int y = 32; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int expected = draft.pixel(x, y - 32);
            if (image.at(x, y) == expected) continue;
            if (wrong++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(image.at(x, y)) +
                        ", expected " + std::to_string(expected);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first difference at " << first;
    // The draft's palette is on the screen in colours 8..15.
    ASSERT_GE(image.palette.size(), 16u * 3);
    for (int entry = 0; entry < 8; ++entry) {
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(image.palette[3 * (8 + entry) + level], (draft.palette[entry][level] * 255 + 31) / 63)
                << entry << "," << level;
        }
    }
}

}  // namespace
