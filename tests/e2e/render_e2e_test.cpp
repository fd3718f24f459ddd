// The real program's --render: a draft file drawn to a palette PNG without a
// window. Its failures, its agreement with the screen the program shows for
// the same draft and settings, and its agreement with a drawdown worked out
// here from the draft's own threading, tie-up and treadling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../test_support.h"
#include "../wif_samples.h"
#include "draft/draft.h"
#include "draft/draft_file.h"
#include "program_copy.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void writeDraft(const std::string& path, const Draft& draft) {
    Bytes bytes(DRAFT_BUFFER_SIZE);
    bytes.resize(static_cast<size_t>(encodeDraft(draft, bytes.data())));
    writeFileBytes(path, bytes);
}

// Sets pedal `pedal` to lift `harnesses`.
void tie(Draft& draft, int pedal, std::initializer_list<int> harnesses) {
    for (int harness : harnesses) draft.tieUp[harness][pedal] = 1;
    for (int harness : harnesses) draft.tieUp[0][0] = std::max<int16_t>(draft.tieUp[0][0], harness);
}

void setThreading(Draft& draft, const std::vector<int>& harnesses) {
    draft.threading[0] = static_cast<uint8_t>(harnesses.size());
    for (size_t e = 0; e < harnesses.size(); ++e) draft.threading[e + 1] = static_cast<uint8_t>(harnesses[e]);
}

void setTreadling(Draft& draft, const std::vector<std::vector<int>>& rows) {
    draft.treadling[0][0] = static_cast<uint8_t>(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int pedal : rows[r]) draft.treadling[r + 1][pedal] = 1;
    }
}

template <size_t N>
void setColours(std::array<uint8_t, N>& list, const std::vector<int>& colours) {
    list[0] = static_cast<uint8_t>(colours.size());
    for (size_t i = 0; i < colours.size(); ++i) list[i + 1] = static_cast<uint8_t>(colours[i]);
}

Draft emptyDraft() {
    Draft draft{};
    for (int entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        draft.palette[entry] = {uint8_t(entry * 9 % 64), uint8_t((entry * 5 + 20) % 64), uint8_t(63 - 4 * entry)};
    }
    draft.yarn = {1, 3, 2, 5};
    return draft;
}

// A 2/2 twill on four shafts, straight draw, one colour for warp and weft.
Draft twill() {
    Draft draft = emptyDraft();
    setThreading(draft, {1, 2, 3, 4});
    for (int pedal = 1; pedal <= 4; ++pedal) tie(draft, pedal, {pedal, pedal % 4 + 1});
    setTreadling(draft, {{1}, {2}, {3}, {4}});
    return draft;
}

// An overshot-style draft: blocks threaded on pairs of shafts, a tabby pair
// of pedals and pattern pedals thrown several picks each.
Draft overshot() {
    Draft draft = emptyDraft();
    setThreading(draft, {1, 2, 1, 2, 1, 2, 3, 2, 3, 2, 3, 4, 3, 4, 3, 4, 1, 4, 1, 4, 3, 2, 3, 2});
    tie(draft, 1, {1, 2});
    tie(draft, 2, {2, 3});
    tie(draft, 3, {3, 4});
    tie(draft, 4, {4, 1});
    tie(draft, 5, {1, 3});
    tie(draft, 6, {2, 4});
    setTreadling(draft, {{1}, {5}, {1}, {6}, {1}, {5}, {2}, {6}, {2}, {5}, {3}, {6}, {3}, {5}, {4}, {6}, {4}, {5}});
    draft.yarn = {0, 2, 1, 3};
    return draft;
}

// A draft in several colours on eight shafts with two pedals pressed on
// some picks, warp and weft colour sequences of unlike lengths.
Draft coloured() {
    Draft draft = emptyDraft();
    draft.multiColors = 1;
    setThreading(draft, {1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2});
    for (int pedal = 1; pedal <= 8; ++pedal) tie(draft, pedal, {pedal, pedal % 8 + 1, (pedal + 3) % 8 + 1});
    setTreadling(draft, {{1}, {2, 5}, {3}, {4}, {5, 8}, {6}, {7}, {8, 1}, {}});
    setColours(draft.warpColors, {8, 9, 10, 10, 9});
    setColours(draft.weftColors, {11, 12, 13, 14, 11, 15, 12});
    draft.yarn = {2, 4, 1, 6};
    return draft;
}

bool readPicture(const std::string& path, PaletteImage& image) {
    return readPaletteImage(path, image) && image.colourType == 3;
}

// The two pictures in the work folder of `copy` are the same, pixel for
// pixel and palette.
void expectSamePictures(const ProgramCopy& copy, const char* first, const char* second) {
    PaletteImage one, other;
    ASSERT_TRUE(readPicture(copy.work(first), one));
    ASSERT_TRUE(readPicture(copy.work(second), other));
    EXPECT_TRUE(one.pixels == other.pixels);
    EXPECT_EQ(one.palette, other.palette);
}

TEST(RenderEndToEnd, FailuresEndWithStatusOneAndOneLineReason) {
    const ProgramCopy copy;
    writeDraft(copy.work("twill.tvd"), twill());
    writeFileBytes(copy.work("junk.tvd"), Bytes{'X', 'Y', 'Z', 0, 1, 2, 3});
    fs::create_directory(copy.work("folder"));
    struct Case {
        const char* arguments;
        const char* reason;
    } cases[] = {
        {"--render missing.tvd out.png", "cannot open missing.tvd"},
        {"--render junk.tvd out.png", "junk.tvd is neither a Tavelin draft nor a WIF file"},
        {"--render folder out.png", "cannot open folder"},
        {"--render twill.tvd no-such-folder/out.png", "cannot write no-such-folder/out.png"},
        {"--render twill.tvd folder", "cannot write folder"},
        // The start-up yarn: Out reaches -1 and -2 and is refused at -3.
        {"--render twill.tvd out.png --zoom -4", "zoom level -4 is out of reach for this draft's yarn; the lowest is -3"},
        {"--render twill.tvd out.png --zoom 31", "zoom level 31 is beyond the highest, 30"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = copy.run(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.errors, std::string("tavelin: ") + c.reason + "\n") << c.arguments;
    }
    // No picture and no half-written file is left behind by any of them.
    EXPECT_EQ(directoryEntries(copy.work()), (std::vector<std::string>{"folder", "junk.tvd", "twill.tvd"}));
    EXPECT_TRUE(fs::is_empty(copy.work("folder")));
    // The lowest level that can be reached is drawn.
    EXPECT_EQ(copy.run("--render twill.tvd out.png --zoom -3").status, 0);
    PaletteImage image;
    EXPECT_TRUE(readPicture(copy.work("out.png"), image));
}

// The keys that set up the screen as --render is told to draw it: "Draw
// from" in the Settings menu, the zoom level stepped with In or Out of the
// Display menu, then Front or Back.
std::string screenScript(int zoom, bool back, bool fromRight) {
    std::string script;
    if (fromRight) script += "key 's'\nkey 'd'\nkey 'k'\n";
    script += "key 'd'\n";
    for (int level = 0; level < zoom; ++level) script += "key 'i'\n";
    for (int level = 0; level > zoom; --level) script += "key 'o'\n";
    script += back ? "key 'b'\n" : "key 'f'\n";
    return script + "snap screen.png\n";
}

std::string renderArguments(int zoom, bool back, bool fromRight) {
    std::string arguments = "--render cloth.tvd render.png --zoom " + std::to_string(zoom);
    if (back) arguments += " --back";
    if (fromRight) arguments += " --from-right";
    return arguments;
}

TEST(RenderEndToEnd, PictureIsTheScreensViewAreaForTheSameSettings) {
    struct Case {
        int zoom;
        bool back, fromRight;
    } cases[] = {
        {0, false, false}, {0, true, false}, {0, false, true}, {0, true, true},
        {2, false, true},  {-1, true, false}, {-2, false, false},
    };
    for (const Draft& draft : {coloured(), overshot()}) {
        for (const Case& c : cases) {
            const std::string name = "zoom " + std::to_string(c.zoom) + (c.back ? " back" : " front") +
                                     (c.fromRight ? " from the right" : " from the left");
            // The program runs from a copy, so the settings file beside it is
            // its own and starts from the defaults.
            const ProgramCopy copy;
            writeDraft(copy.work("cloth.tvd"), draft);
            // Without a settings file the older marker file decides the
            // drawing direction: while it is there, the cloth is drawn from
            // the left, as --render draws it without --from-right.
            writeFileBytes(copy.work("wp_rgt.tvm"), Bytes{});
            const int status = copy.runScript(screenScript(c.zoom, c.back, c.fromRight), "cloth.tvd").status;
            ASSERT_NE(status, -1) << name;
            ASSERT_EQ(status, 3) << name;
            const ProgramRun run = copy.run(renderArguments(c.zoom, c.back, c.fromRight));
            ASSERT_EQ(run.status, 0) << name << ": " << run.errors;
            EXPECT_EQ(run.errors, "") << name;

            PaletteImage screen, picture;
            ASSERT_TRUE(readPicture(copy.work("screen.png"), screen)) << name;
            ASSERT_TRUE(readPicture(copy.work("render.png"), picture)) << name;
            ASSERT_EQ(screen.width, 640);
            ASSERT_EQ(screen.height, 480);
            ASSERT_EQ(picture.width, 640) << name;
            ASSERT_EQ(picture.height, 448) << name;
            int wrong = 0;
            std::string first;
            for (int y = 0; y < 448; ++y) {
                for (int x = 0; x < 640; ++x) {
                    if (picture.at(x, y) == screen.at(x, y + 32)) continue;
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                                std::to_string(picture.at(x, y)) + ", the screen shows " +
                                std::to_string(screen.at(x, y + 32));
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << name << ": first difference at " << first;
            if (wrong != 0) {
                // Both pictures stay for a look after the run.
                const std::string kept = testOutputDirectory("render") + "/" + std::to_string(&c - cases);
                fs::copy_file(copy.work("screen.png"), kept + "-screen.png", fs::copy_options::overwrite_existing);
                fs::copy_file(copy.work("render.png"), kept + "-render.png", fs::copy_options::overwrite_existing);
                fs::copy_file(copy.work("cloth.tvd"), kept + ".tvd", fs::copy_options::overwrite_existing);
            }
            EXPECT_EQ(picture.palette, screen.palette) << name;
        }
    }
}

// The colour index a drawdown worked out from the draft's cells gives at the
// centre of end `end` on pick `pick`: the end's warp colour where its
// harness is lifted by a pedal pressed on the pick, the pick's weft colour
// elsewhere.
int drawdownColour(const Draft& draft, int end, int pick) {
    const int ends = std::max<int>(draft.threading[0], 1);
    const int picks = std::max<int>(draft.treadling[0][0], 1);
    const int harness = draft.threading[end % ends + 1];
    const int row = pick % picks + 1;
    bool warpUp = false;
    for (int pedal = 1; pedal <= 16; ++pedal) {
        if (draft.treadling[row][pedal] != 0 && harness >= 1 && draft.tieUp[harness][pedal] != 0) warpUp = true;
    }
    if (warpUp) {
        return draft.multiColors != 0 && draft.warpColors[0] != 0 ? draft.warpColors[end % draft.warpColors[0] + 1]
                                                                   : DEFAULT_WARP_COLOUR;
    }
    return draft.multiColors != 0 && draft.weftColors[0] != 0 ? draft.weftColors[pick % draft.weftColors[0] + 1]
                                                               : DEFAULT_WEFT_COLOUR;
}

TEST(RenderEndToEnd, PictureAtFullSizeShowsTheDrawdownEndByEndAndPickByPick) {
    const struct {
        const char* name;
        Draft draft;
    } drafts[] = {{"twill", twill()}, {"overshot", overshot()}, {"colours", coloured()}};
    for (const auto& d : drafts) {
        const ProgramCopy copy;
        writeDraft(copy.work("cloth.tvd"), d.draft);
        const ProgramRun run = copy.run("--render cloth.tvd render.png");
        ASSERT_EQ(run.status, 0) << d.name << ": " << run.errors;
        PaletteImage picture;
        ASSERT_TRUE(readPicture(copy.work("render.png"), picture)) << d.name;
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 448);
        // End e covers columns e * pitch .. e * pitch + width - 1, pick p rows
        // p * pitch .. p * pitch + width - 1; their middles are where the two
        // yarns cross.
        const YarnGeometry& yarn = d.draft.yarn;
        const int warpPitch = yarn.warpGap + yarn.warpWidth;
        const int weftPitch = yarn.weftGap + yarn.weftWidth;
        int checked = 0, wrong = 0;
        std::string first;
        for (int pick = 0; pick * weftPitch + (yarn.weftWidth - 1) / 2 < 448; ++pick) {
            const int y = pick * weftPitch + (yarn.weftWidth - 1) / 2;
            for (int end = 0; end * warpPitch + (yarn.warpWidth - 1) / 2 < 640; ++end) {
                const int x = end * warpPitch + (yarn.warpWidth - 1) / 2;
                const int expected = drawdownColour(d.draft, end, pick);
                ++checked;
                if (picture.at(x, y) == expected) continue;
                if (wrong++ == 0) {
                    first = "end " + std::to_string(end) + ", pick " + std::to_string(pick) + " shows " +
                            std::to_string(picture.at(x, y)) + ", expected " + std::to_string(expected);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << d.name << ": " << first;
        EXPECT_GT(checked, 1000) << d.name;
    }
}

}  // namespace

// A WIF file is drawn as the draft it reads into: the picture of each sample
// shows, at every crossing, what the drawdown of that draft gives (the WIF
// tests check the draft against the WIF's own lists), and equals the picture
// of the same draft converted to ".tvd".
TEST(RenderEndToEnd, WifFilesAreDrawnAsTheDraftsTheyReadInto) {
    for (const WifSample& sample : WIF_SAMPLES) {
        SCOPED_TRACE(sample.name);
        const ProgramCopy copy;
        const std::string text = sample.text;
        writeFileBytes(copy.work("sample.wif"), std::vector<uint8_t>(text.begin(), text.end()));
        ASSERT_EQ(copy.run("--render sample.wif wif.png").status, 0);
        ASSERT_EQ(copy.run("--convert sample.wif sample.tvd").status, 0);
        ASSERT_EQ(copy.run("--render sample.tvd tvd.png").status, 0);
        PaletteImage fromWif, fromTvd;
        ASSERT_TRUE(readPicture(copy.work("wif.png"), fromWif));
        ASSERT_TRUE(readPicture(copy.work("tvd.png"), fromTvd));
        EXPECT_TRUE(fromWif.pixels == fromTvd.pixels);
        EXPECT_EQ(fromWif.palette, fromTvd.palette);

        Draft draft{};
        ASSERT_EQ(loadDraftFile(copy.work("sample.tvd").c_str(), draft), DraftLoad::READ);
        const YarnGeometry& yarn = draft.yarn;
        const int warpPitch = yarn.warpGap + yarn.warpWidth;
        const int weftPitch = yarn.weftGap + yarn.weftWidth;
        int wrong = 0;
        for (int pick = 0; pick * weftPitch + (yarn.weftWidth - 1) / 2 < 448; ++pick) {
            const int y = pick * weftPitch + (yarn.weftWidth - 1) / 2;
            for (int end = 0; end * warpPitch + (yarn.warpWidth - 1) / 2 < 640; ++end) {
                const int x = end * warpPitch + (yarn.warpWidth - 1) / 2;
                wrong += fromWif.at(x, y) != drawdownColour(draft, end, pick);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A WIF draft too large is refused unless --fit is given (after the file
// names, as --zoom may be); fitted, it is drawn as the draft --convert --fit
// keeps, and the line that says what was kept goes to standard error.
TEST(RenderEndToEnd, AWifTooLargeIsDrawnFittedOnlyWhenAsked) {
    const ProgramCopy copy;
    const std::string text = wifBeyondTheLimits();
    writeFileBytes(copy.work("long.wif"), std::vector<uint8_t>(text.begin(), text.end()));
    const ProgramRun refused = copy.run("--render long.wif refused.png");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "tavelin: long.wif: the draft has 675 ends; at most 254 can be held\n");
    EXPECT_FALSE(fs::exists(copy.work("refused.png")));

    const ProgramRun fitted = copy.run("--render long.wif wif.png --zoom -1 --fit");
    EXPECT_EQ(fitted.status, 0) << fitted.errors;
    EXPECT_EQ(fitted.errors,
              "tavelin: kept ends 1-240 of 675 (3 repeats of 80); picks 1-192 of 480 (2 repeats of 96)\n");
    ASSERT_EQ(copy.run("--convert long.wif long.tvd --fit").status, 0);
    ASSERT_EQ(copy.run("--render long.tvd tvd.png --zoom -1").status, 0);
    expectSamePictures(copy, "wif.png", "tvd.png");
}
